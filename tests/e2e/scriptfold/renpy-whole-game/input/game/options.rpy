## The game's options, as Ren'Py's launcher writes them.
define config.name = _("Harbour Watch")
define config.developer = "auto"

init python:
    bells = 1
    build.name = "HarbourWatch"
