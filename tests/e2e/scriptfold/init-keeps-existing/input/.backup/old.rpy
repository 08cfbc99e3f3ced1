define s = Character("Old")
label start:
