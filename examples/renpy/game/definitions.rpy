# Lantern Night: the people of the hill town, and the screen the story shows.

define o = Character("Odile", color="#ffc27a", image="baker")
define ow = Character(kind=o, what_italic=True, what_prefix="(", what_suffix=")")
define t = Character(_("Tamsin"), color="#c9f0a8")
define b = Character('Brannoc', color="#b7c4d6")
define n = Character(
    _("Nuala Ferré"),
    image="nuala",
    color="#9fd3ff",
    what_prefix="“",
    what_suffix="”",
)

# The player names themselves when the story starts.
define p = DynamicCharacter('player_name', color="#f2e6d0")

# A full-screen narrator for notes and letters: it has no name of its own.
define nv = Character(None, kind=nvl, what_color="#e8e0c8")


screen lantern_count():
    frame:
        xalign 0.98
        yalign 0.02
        text "Lanterns: [lanterns]"
