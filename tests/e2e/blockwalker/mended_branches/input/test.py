label start:
	$  met = 1
	if met == 1:
		show_char ("a", is_h=True)
	  say ("hello")
	elif met == 2:
		jump_out ending
	else:
		path_end
label ending:
	elif met == 3:
		say ("three")
	if met > 1:
		say ("more")
	else:
		say ("less")
	else:
		path_end
