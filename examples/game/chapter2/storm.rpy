# Chapter two: the storm.

label st_storm:
scene bg storm_sea
play music storm_theme fadein 2.0
play sound wind
play sound thunder
"The storm broke at midnight."
show m scared at left
show k determined at right
with vpunch
k "Hold the door, Mira!"
m "I'm trying!"
menu:
    k "The lamp or the boat?"
    "Save the lamp":
        jump lamp
    "Save the boat":
        jump boat

label st_dawn:
scene ev calm_morning
hide k
m "We made it."
"Oren" "Ahoy! Anyone up there?"
o "The harbour master sent me."
play music tide_theme
nvl show
"And so the light kept burning."
nvl clear
nvl hide
menu:
    "Stay on the island":
        $ ending = 1
    "Take the ferry home":
        $ ending = 2
