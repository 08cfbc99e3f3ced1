# Lantern Night: the night market.

label market_errand:
    scene bg night_market
    with fade
    play music "audio/night_market.ogg" fadein 1.0
    play sound "audio/crowd_murmur.ogg"
    "The square smelled of cinnamon, candle wax and rain drying on warm stone."
    show baker smile at left
    with dissolve
    o "You must be the bell keeper's new pair of hands!"
    o laugh "Don't look so lost. I'm Odile: bread by day, lanterns by night."
    show tamsin curious at right
    with dissolve
    t "What's a \"bell keeper\" anyway? Does the bell try to run off?"
    o "Tamsin, let our guest breathe."
    p "Brannoc's note says I need three lanterns, and nothing else."
    o "Then you need coins, or you need to be useful." id market_errand_5c1e
    o "(And he knows very well I have no lanterns to spare, the old goat.)"
    menu:
        "Carry flour sacks for Odile":
            $ lanterns += 2
            o laugh "Strong arms! That's worth two lanterns."
        "Help Tamsin finish her map":
            $ lanterns += 1
            t "You drew the fountain crooked. I like it."
            menu:
                t "Which corner do we draw next?"
                "The bakery, of course" if lanterns >= 1:
                    $ lantern_spot = "bakery"
                    t "Odile will want it bigger than the church."
                "The tower steps":
                    $ lantern_spot = "tower"
        "Wander the stalls first":
            "I lost track of time between the spice stall and the fortune teller."
    "Across the square, the church clock struck eight."
    o "Here, take this one as well. Don't tell the other stall keepers."
    $ lanterns += 1

label market_count:
    show screen lantern_count
    if lanterns >= 3:
        # Enough light for the tower and the square both.
        o "Three! Brannoc will pretend not to be impressed."
        $ market_lit = True
    elif lanterns == 2:
        t "Two will do, if you hang them high."
        $ market_lit = True
    else:
        t "Only one? Then you have to choose where it goes. I have a map!"
        menu:
            "Over the bakery stall":
                $ lantern_spot = "bakery"
            "By the fountain":
                $ lantern_spot = "fountain"
    hide screen lantern_count
    hide tamsin
    with dissolve
    o "Go on, then. The tower steps are slippery after rain."   
    return
