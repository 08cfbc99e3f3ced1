define e = Character("Eileen")
image bg sky = "#87ceeb"
init python:
    renpy.register_statement("sfx", parse=parse_sfx, execute=run_sfx)
layeredimage sylvie:
    always:
        "sylvie_base"
    group face:
        attribute smile
        attribute frown
image bg rain:
    "bg_rain_1.png"
    pause 0.2
    "bg_rain_2.png"
    repeat
