label ch_intro:
show m happy
show m sad:2
scene bg room
play music theme
m "Hello."
