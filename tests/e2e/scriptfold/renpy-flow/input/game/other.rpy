label side:
    jump .inner
label .inner:
    menu:
        "Go back" if score > 10:
            jump start
        "Stay":
            pass
    "The end of the side story."
