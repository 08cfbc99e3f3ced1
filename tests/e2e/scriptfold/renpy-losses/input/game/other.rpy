label other:
    scene bg room
    e "{b}Again{/b}, in another script."
    play music "audio/theme.opus"
    stop music
    return
