call intro
label R28:
	$
	jump_out 
	$ hp -= 2
	jump_out  x
	if hp < 1:
		path_end
label
	show_char ("b", is_end=False)
