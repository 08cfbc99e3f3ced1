label start:
m "Hello."
play music "theme.ogg"
play sound "sfx/door.ogg"
scene bg "room"
m 1a "Look at this."
m happy "Hi." with dissolve
e "Boom." with vpunch
"Quiet." id intro_3f2a
"She said \"no\"."
"Mr. Smith" "Good evening."
m "Fine."   
k "Twice listed."
show m happy\ at left
with fa\de
label ch_a]]b:
menu:
    m "What's a \"visual novel?\""
    "Say \"hi\"":
        jump a
    "Leave":
        jump b
label ch_end:
m "Bye."
