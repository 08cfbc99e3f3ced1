label start:
    scene bg room
    with fade
    play music "audio/theme.opus" fadein 1.0
    play sound "audio/door.ogg"
    e "Welcome to the {b}harbour{/b}, [player_name]!"
    e "Wait{w=0.5} for it{w}... {{not a tag}."
    show e happy
    with dissolve
    voice "voice/e01.ogg"
    e "{i}Listen.{/i}"
    extend " And listen again."
    pause 1.0
    scene black with dissolve
    scene bg sky
    scene bg harbour
    scene cg kiss
    scene bg nowhere
    show screen hud
    menu:
        "Go {b}left{/b}":
            jump other
        "Stay":
            hide screen hud
            stop music fadeout 2.0
    play audio "click.ogg"
    queue music "audio/next.ogg"
    sfx "door.ogg" "*Knock*"
    sfx "door.ogg" "*Knock knock*"
    show sylvie smile
    show sylvie frown
    show sylvie smile
    scene bg rain
    jump other
