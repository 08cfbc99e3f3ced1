label l1_0:
    "Text."
    jump l2_4
label l1_1:
    "Text."
    menu:
        "Choice 0":
            jump l1_2
        "Choice 1":
            jump l0_0
        "Choice 2":
            jump l3_3
label l1_2:
    "Text."
label l1_3:
    "Text."
    menu:
        "Choice 0":
            jump l4_0
        "Choice 1":
            jump l2_2
        "Choice 2":
            jump l0_1
label l1_4:
    "Text."
    menu:
        "Choice 0":
            jump l4_0
label l1_5:
    "Text."
    if x:
        jump l0_1
    call l2_3
