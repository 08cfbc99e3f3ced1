# The Lighthouse Keeper, chapter one: arrival.

label ch_arrival:
scene bg harbour
play music tide_theme
"The ferry left me at the harbour just before dusk."
show m happy at left
with dissolve
m "You must be the keeper's new help!"
m "I'm Mira.\n I run the tea house by the pier."
show k neutral
k "Kai. I keep the light."
"He did not offer his hand."
play sound gull
m "Don't mind him. He talks more to the lamp than to people."
hide k
menu:
    m "Shall I show you the town first?"
    "Yes, the town":
        jump town
    "No, the lighthouse":
        jump lighthouse

label ch_town:
scene ev tea_house
m "Here we are!{w} Best tea on the coast."
"Stranger" "Two cups, Mira."
play sound cup_clink
nvl show
"The evening went by in small talk."
nvl clear
nvl hide
jump lighthouse
