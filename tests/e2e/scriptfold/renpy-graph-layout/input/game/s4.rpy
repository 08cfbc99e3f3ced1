label l4_0:
    "Text."
label l4_1:
    "Text."
    menu:
        "Choice 0":
            jump l0_2
        "Choice 1":
            jump l1_4
        "Choice 2":
            jump l1_3
label l4_2:
    "Text."
    menu:
        "Choice 0":
            jump l3_1
        "Choice 1":
            jump l3_3
        "Choice 2":
            jump l3_1
