label l3_0:
    "Text."
    if x:
        jump l3_0
    call l3_4
label l3_1:
    "Text."
    menu:
        "Choice 0":
            jump l3_5
label l3_2:
    "Text."
    jump l1_2
label l3_3:
    "Text."
label l3_4:
    "Text."
    jump l2_1
label l3_5:
    "Text."
