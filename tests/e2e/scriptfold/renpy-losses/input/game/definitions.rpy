define e = Character("Eileen")
image bg sky = "#87ceeb"
