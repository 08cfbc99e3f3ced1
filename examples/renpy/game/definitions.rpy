# Lantern Night: the people of the hill town, and the two screens the story calls.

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

# A full-screen narrator for notes and letters; the story tells them as
# plain narration for now.
define nv = Character(None, kind=nvl)


screen lantern_count():
    frame:
        xalign 0.98
        yalign 0.02
        text "Lanterns: [lanterns]"

screen map_screen():
    modal True
    frame:
        xalign 0.5
        yalign 0.4
        vbox:
            spacing 8
            text "Where should the only lantern hang?"
            textbutton "Over the bakery stall" action Return("bakery")
            textbutton "By the fountain" action Return("fountain")
            textbutton "At the foot of the tower" action Return("tower")
