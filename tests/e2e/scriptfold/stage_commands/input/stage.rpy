label ch_start:
scene bg park
scene black
play music theme fadein 2
play sound door
play voice hello
show m happy
m "Hello there."
show e sad at left
with dissolve
show m happy: at right
hide m
hide bg
show bg park
nvl show
nvl clear
nvl hide
jump ch_start
with fade
show e happy at center
show m sad

play sound
show m
show m happy at
scene
