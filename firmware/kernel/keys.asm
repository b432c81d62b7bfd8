; Prefix keys, display and angle modes, MANT.

.page PG_KEYS
; ---- Prefix keys ----------------------------------------------------------------------
; f, g and h leave p alone: digit entry may go on after them (CLEAR PREFIX, a second f).
k_f:
    c = 0 [xs]
    c = c + 1 [xs]                  ; PS_F
    goto setprefix
k_g:
    c = 0 [xs]
    c = c + 1 [xs]
    c = c + 1 [xs]                  ; PS_G
    goto setprefix
k_h:
    c = 0 [xs]
    c = c + 1 [xs]
    c = c + 1 [xs]
    c = c + 1 [xs]                  ; PS_H
    goto setprefix
; STO, RCL, FIX, SCI and ENG end digit entry at once (no operand continues it) and leave
; p = 1 for the operand page: its register stubs load an address into c[1..0]. The display
; still shows the typed digits then (S_REDRAW), until the operand shows X.
k_sto:
    call dspclose
    p = 2
    load c PS_STO
    goto setprefix
k_rcl:
    call dspclose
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
    call dspclose
    p = 2
    load c PS_DSP
    goto setprefix
; Ends digit entry; S_REDRAW tells whether the display still shows typed digits.
; The typed digits stay on the display (term normalises a copy of them).
dspclose:
    s S_REDRAW = 0
    if s S_ENTRY = 0 goto .done
    a = 0 [xs]
    s S_REDRAW = 1
    c = 0 [w]
    c = a + c [w]
    c <-> m
    call term
    c = m
    a = c [w]
    a = 0 [x]                       ; no prefix state
.done:
    return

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
