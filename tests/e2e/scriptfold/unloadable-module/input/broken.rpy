label start:
m "Hello."
play music "theme.ogg"
m "Bye."
