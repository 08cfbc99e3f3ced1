default score = 0
default persistent.ending_seen = False
default inventory = Inventory()
define rival = "Kai"

label start:
    $ score += 1
    $ renpy.pause(1.0)
    python:
        score = score * 2
        renpy.notify("Saved")
    if renpy.random.random() > 0.5:
        e "Lucky."
    elif score >= 2 and not persistent.ending_seen:
        e "Twice as good."
    call chapter from after_chapter
    call screen inventory_screen
    jump expression "chapter"
    jump nowhere

label chapter:
    n "A narrator of its own."
    return
