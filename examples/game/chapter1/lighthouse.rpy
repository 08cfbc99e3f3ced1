# Chapter one: the lighthouse.

label lh_lighthouse:
scene bg lighthouse_stairs
play music keeper_theme
show k tired at right
k "Mind the steps. Two hundred and twelve of them."
show k tired_ss at right with dissolve
with fade
k "The lamp must be lit by eight."
show m worried
m "Kai, the radio says a storm is coming."
play sound thunder
hide m
$ storm_warned = True
menu:
    "Light the lamp early":
        $ lamp = 1
    "Wait for eight" if patient:
        $ lamp = 0

label lh_night:
"Night fell over the rocks."
play voice kai_sigh
show bg night_sky
	"The lamp turned all night."
