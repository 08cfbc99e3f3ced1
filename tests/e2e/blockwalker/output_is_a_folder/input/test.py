label start:
	x()
