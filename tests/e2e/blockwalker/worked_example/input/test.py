label start:
	$ score += 1
	call show_char ("a", is_h=True)
	if score == 1:
		jump_out ending
	elif flag == True:
		call path_end
	else:
		path_end
