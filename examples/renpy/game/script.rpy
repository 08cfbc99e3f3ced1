# Lantern Night: the road up the hill.

default player_name = "Wren"
default lanterns = 0
default market_lit = False
default lantern_spot = "square"
default stalls = ["bakery",
                  "spices",
                  "fortune teller"]
default seen = set()
default post_visited = False
default fountain_rested = False
default cider_shared = False

label start:
    scene bg hill_road
    with fade
    play music "audio/evening_road.ogg"
    "The carter left me where the road gives up and turns into steps."
    "Somewhere above, a bell tried a single note and thought better of it."
    $ player_name = renpy.input("What is your name?", default=player_name, length=16).strip() or "Wren"
    show nuala calm at right
    with dissolve
    n "You must be the new help for the bell tower. Nuala Ferré, I run the post office."
    p "Nice to meet you. Is the town always this quiet?"
    n "Tonight is Lantern Night. By nine o'clock, nobody up here will be quiet at all."
    n "Old Brannoc left a note for you. He doesn't trust the post with it, only me."
    hide nuala
    with dissolve
    nvl clear
    nv "Welcome. The tower is the tall thing. The bell is the loud thing."
    nv "Bring three lanterns from the market before nine. Ask for Odile."
    nv "Do not be late. — B."
    nvl clear
    p "Short, and not a word about where the market is."
    "I followed the smell of cinnamon downhill."
    call market_errand

label town_square:
    "The church clock said half past eight. The whole town was out on the square."
    call screen town_map

label post_office:
    $ post_visited = True
    n "Back again? Brannoc's note had no reply, so there is nothing to carry."
    jump town_square

label fountain:
    $ fountain_rested = True
    "I sat on the rim of the fountain and let my feet stop arguing with me."
    jump town_square
