label l2_0:
    "Text."
label l2_1:
    "Text."
    menu:
        "Choice 0":
            jump l1_0
        "Choice 1":
            jump l3_2
        "Choice 2":
            jump l2_0
        "Choice 3":
            jump l3_4
label l2_2:
    "Text."
    if x:
        jump l4_1
    call l0_0
label l2_3:
    "Text."
    if x:
        jump l3_1
    call l0_1
label l2_4:
    "Text."
    if x:
        jump l2_3
    call l4_0
