label ch_intro:
m "Where to?"
menu:
    m "Where do we go?"
    "The beach":
        jump ch_beach
    "The woods":
        jump ch_woods
label ch_beach:
"The sand was warm."
menu:
    "Swim":
        menu:
            "Deep":
                jump ch_deep
    "Rest":
        e "A good idea."
        jump ch_rest
label ch_rest:
menu:
    e "Stay or go?"
    "Stay" if brave:
        pass
    "Go    now":
        pass
