# Lantern Night: the bell tower.

label tower_climb:
  scene bg tower_stairs
  with fade
  play music tower_theme
  "Two hundred and six steps. I counted them twice: once on the way up, once in my knees."
  $ rests = 0
  while rests < 2:
    $ rests += 1
    "I stopped on a landing to catch my breath."
  show brannoc tired at right
  with dissolve
  b "You're late. The bell isn't."
  p "I brought the lanterns."
  if market_lit:
    b "Hm. Enough for the square as well. Odile spoils you."
  elif lantern_spot in ("bakery",
                        "fountain"):
    b "One lantern, and you promised it to the [lantern_spot]? Then we make it count."
  else:
    b "One lantern, and the [lantern_spot] will have to do without. We hang it high."
  play sound "audio/tower_bell.ogg"
  b "Nine o'clock. Hold on to the rail." with vpunch
  "The whole tower hummed like a struck glass, and below us the lanterns went up one by one."

label .look:
  menu:
    set seen
    b "Where do we hang ours?"
    "Look out over the town first":
      "Roofs, chimneys, the fountain, and Odile waving a loaf at me from the square."
      jump .look
    "On the bell frame, where the cranes can see it" if market_lit:
      jump ending_bell
    "In the west window, facing the square":
      jump ending_window

label ending_bell:
    scene bg tower_top
    with fade
    "We tied the lantern to the bell frame, right under the great bronze lip."
    "At half past nine the cranes came in from the north, a long grey thread across the sky."
    show brannoc proud at right
    with dissolve
    b "They circle it three times. They always do, if someone remembers to light it."
    p "And if nobody does?"
    b "Then they go round the hill in the dark, and the town has a poor year for wheat."
    nvl clear
    "Lantern Night, my first year on the hill. The cranes circled three times."
    stop music fadeout 3.0
    return

label ending_window:
        scene bg west_window
        with fade
        "We set the lantern on the sill of the west window, and the square below answered with a hundred more."
        show brannoc proud
        with dissolve
        b "Hm. They will see that one from every stall down there."
        show baker smile at left
        with dissolve
        o laugh "Two hundred and six steps, and the rolls are still warm. Eat something."
        show tamsin proud at right
        with dissolve
        t "From up here the square looks just like my map. Ours is the crooked lantern."
        hide brannoc
        with dissolve
        "Brannoc slipped off to the bell without a word, which Odile told me later is how he says thank you."
        call screen final_choice
        if _return == "mug":
            o "Careful, it's hot. The mug is older than Tamsin."
        else:
            "One by one, the lanterns below went out, and the cranes were long gone."
        if cider_shared:
            t "You drank the whole mug! Now you have to help me with the map tomorrow."
        stop music fadeout 3.0
        return
