show a x
show b y
show c z
play sound s1
play sound s2
play sound s3
play sound s4
play sound s5
