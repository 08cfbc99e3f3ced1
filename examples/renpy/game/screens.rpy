# Lantern Night: the screens that choose the way.

# The square at night: the player picks where to go next on the town map.
screen town_map():
    imagemap:
        ground "images/bg night_market.png"
        hotspot (620, 40, 160, 300) action Jump("tower_climb") alt "Climb the bell tower"
        if not post_visited:
            hotspot (40, 320, 200, 160) action Jump("post_office") alt "Call at the post office"
        hotspot (300, 380, 180, 120) action Jump("fountain") tooltip "Rest by the fountain" sensitive not fountain_rested

# The last thing the player does on Lantern Night.
screen final_choice():
    vbox:
        xalign 0.5
        yalign 0.5
        textbutton "Watch the lanterns until they burn out" action Return("lanterns")
        if market_lit:
            textbutton _("Share Odile's mug of cider") action [SetVariable("cider_shared", True), Return("mug")]
