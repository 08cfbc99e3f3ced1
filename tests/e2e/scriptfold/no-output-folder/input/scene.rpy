"Hi."
