define w = Character("Wren")
default met = False

label start:
    if config.developer:
        "The developer's room."
        return
    "The harbour watch begins."
    default lantern = "lit"
    if lantern == "lit":
        "The lantern is lit."
    $ name = renpy.input("Your name?", default="  wren  ")
    $ name = name.strip().title()
    if not name:
        $ name = "Nobody"
    if name == "Wren":
        w "Wren, then."
    if bells == 3 and guard == "Osk" and persistent.visits == 0:
        "Three bells ring for Osk."
    if renpy.mobile:
        "Tap to go on."
    menu:
        "Pay the guard" if coins >= 2:
            $ coins -= 2
            "The guard lets me pass."
        "Turn back":
            "I turn back."
    if coins == 0:
        "My purse is empty."
    return
