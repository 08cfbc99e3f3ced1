label start:
	$ score = 0
	$ trust = 5
	call show_bg ("park", is_h=False)
	call show_char ("mira", "smile")
	say ("Mira", "You came after all.")
	if trust > 3:
		$ score += 10
		say ("Mira", "I knew I could count on you.")
		if score >= 10:
			call unlock ("good_path", is_end=True)
	elif trust == 0:
		$ score -= 5
		jump_out bad_end
	else:
		say ("Mira", "Well, never mind.")
	jump_out park_walk

label park_walk:
	call play_music ("evening")
	$ walks += 1
	if score > 5:
		path_end
	else:
		$ trust -= 1
		call path_end
	path_end
