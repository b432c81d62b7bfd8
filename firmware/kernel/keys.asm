; Prefix keys, display and angle modes, MANT.

.page PG_CODE2
; ---- Prefix keys ----------------------------------------------------------------------
k_f:
    p = 2
    load c PS_F
    goto setprefix
k_g:
    p = 2
    load c PS_G
    goto setprefix
k_h:
    p = 2
    load c PS_H
    goto setprefix
; STO, RCL, FIX, SCI and ENG leave digit entry open: the operand closes it.
k_sto:
    p = 2
    load c PS_STO
    goto setprefix
k_rcl:
    p = 2
    load c PS_RCL
    goto setprefix
k_fix:
    s S_T1 = 0
    s S_T2 = 0
    goto dsp_key
k_sci:
    s S_T1 = 1
    s S_T2 = 0
    goto dsp_key
k_eng:
    s S_T1 = 0
    s S_T2 = 1
dsp_key:
    p = 2
    load c PS_DSP
    goto setprefix

; ---- Modes ------------------------------------------------------------------------------
.macro ANGLEMODE name, value
\name:
    c = ram[R_MODE]
    p = 4
    load c \value
    c -> ram[R_MODE]
    goto cancelprefix
.endm
    ANGLEMODE f_deg, 0
    ANGLEMODE f_rad, 1
    ANGLEMODE f_grd, 2

; MANT: the ten mantissa digits while the key is held.
f_mant:
    display off
    TERMX
    c = ram[R_X]
    a = c [w]
    a = 0 [x]
    b = 0 [w]
    if c[s] = 0 goto .positive
    c = ram[R_D4]
    b <-> c [w]
.positive:
    display toggle
.held:
    s 15 = 0
    if s 15 = 1 goto .held
    display off
    goto fin_x
