# Labels, choices, jumps and calls across five scripts, whose picture dot
# ranks only with newrank=true ("trouble in init_rank" without it).
label start:
    "Text."
    menu:
        "Choice 0":
            jump l2_1
label l0_0:
    "Text."
    if x:
        jump l3_5
    call l2_4
label l0_1:
    "Text."
    jump l3_4
label l0_2:
    "Text."
    menu:
        "Choice 0":
            jump l4_0
