; Page 0 (block 0, shared by both banks): the key wait, the prefix router, the reset vector.
;
; Every key goes through the router: a[2] holds the prefix state (0: none) and a[1] is
; 0, so "jump a" lands at offset state * 16 of this page, where two words select the
; state's key page and jump to the key code there. State 0 is also the reset vector:
; after reset keyBuf is 0, and offset 0 of the main key page starts the power-on.
; Digits 2..0 of a never reach the display; whatever a handler leaves in a, a[2..1] must
; name the state at the key wait.

.bank 0
.org 0x000
route_main:
    delayed page PG_MAIN
    jump key
.targets key.PG_MAIN.0, key.PG_MAIN.1, key.PG_MAIN.2, key.PG_MAIN.3, key.PG_MAIN.4, key.PG_MAIN.10, key.PG_MAIN.11, key.PG_MAIN.12, key.PG_MAIN.13, key.PG_MAIN.14, key.PG_MAIN.20, key.PG_MAIN.21, key.PG_MAIN.22, key.PG_MAIN.23, key.PG_MAIN.30, key.PG_MAIN.d7, key.PG_MAIN.d8, key.PG_MAIN.d9, key.PG_MAIN.40, key.PG_MAIN.d4, key.PG_MAIN.d5, key.PG_MAIN.d6, key.PG_MAIN.50, key.PG_MAIN.d1, key.PG_MAIN.d2, key.PG_MAIN.d3, key.PG_MAIN.60, key.PG_MAIN.d0, key.PG_MAIN.62, key.PG_MAIN.63, main_reset
; The end of the display formatting (format.asm): c = digit-group template, p = digit of
; the point, a = characters with the sign in a[13]. Runs on into the key wait.
fmask:
    a = 0 [x]
    c = 0 [wp]
    c = c + 1 [p]
    if a[s] != 0 goto fmask_negative
    b <-> c [w]
; Every way here has switched the display off first. On the financial models a financial
; key comes with S_FINKEY set: a[0] = 1 tells the next financial key that it follows one
; (a[2..0] are 0 here; every other display clears them). The test and the way on to done,
; which no longer fits beside it, cost the other keys two cycles there.
show_on:
.if HAS_FIN
    if s S_FINKEY = 0 goto .lit
    s S_FINKEY = 0
    a = a + 1 [x]
.lit:
    display toggle
    goto done
.org 0x022
.else
    display toggle
.endif
; All work for a key is done: wait until the key is up. The runner sets bit 15 before
; every cycle while the key is held, so a bit cleared here reads 1 again a cycle later.
done:
    s 15 = 0
    if s 15 = 1 goto done
; Wait for a key. The firmware test harness knows this label.
keywait:
.if HAS_PRGMSWITCH
    if s 15 = 0 goto kw_idle
.else
    if s 15 = 0 goto keywait
.endif
    jump a
.targets route_main, route_f, route_sto, route_rcl, route_stoa, route_dsp, route_msg
.if HAS_POINTREG || HAS_STOF
.targets route_pt
.endif
.if HAS_PRGMSWITCH
.targets route_prgm
.endif
.if HAS_G
.targets route_g
.endif
.if HAS_H
.targets route_h
.endif

.org PS_F * 16
route_f:
    delayed page PG_F
    jump key
.targets key.PG_F.0, key.PG_F.1, key.PG_F.2, key.PG_F.3, key.PG_F.4, key.PG_F.10, key.PG_F.11, key.PG_F.12, key.PG_F.13, key.PG_F.14, key.PG_F.20, key.PG_F.21, key.PG_F.22, key.PG_F.23, key.PG_F.30, key.PG_F.31, key.PG_F.32, key.PG_F.33, key.PG_F.40, key.PG_F.41, key.PG_F.42, key.PG_F.43, key.PG_F.50, key.PG_F.51, key.PG_F.52, key.PG_F.53, key.PG_F.60, key.PG_F.61, key.PG_F.62, key.PG_F.63
; A negative number: the minus flag of the first cell.
fmask_negative:
    b <-> c [w]
    c = ram[R_D4]
    a <-> b [w]
    a = a + c [w]
    a <-> b [w]
    goto show_on
; Leave the prefix and perform the key as an unshifted key.
redispatch:
    a = 0 [xs]
    delayed page PG_MAIN
    jump key
.targets key.PG_MAIN.0, key.PG_MAIN.1, key.PG_MAIN.2, key.PG_MAIN.3, key.PG_MAIN.4, key.PG_MAIN.10, key.PG_MAIN.11, key.PG_MAIN.12, key.PG_MAIN.13, key.PG_MAIN.14, key.PG_MAIN.20, key.PG_MAIN.21, key.PG_MAIN.22, key.PG_MAIN.23, key.PG_MAIN.30, key.PG_MAIN.d7, key.PG_MAIN.d8, key.PG_MAIN.d9, key.PG_MAIN.40, key.PG_MAIN.d4, key.PG_MAIN.d5, key.PG_MAIN.d6, key.PG_MAIN.50, key.PG_MAIN.d1, key.PG_MAIN.d2, key.PG_MAIN.d3, key.PG_MAIN.60, key.PG_MAIN.d0, key.PG_MAIN.62, key.PG_MAIN.63, main_reset
; Enter a prefix state: c[2] holds the state number.
setprefix:
    a = c [xs]
    goto done
; A key whose function is not written yet: it cancels a pending prefix, nothing else.
notyet:
; Cancel a pending prefix (a second press of the same prefix key, CLEAR PREFIX, a key
; without a legend).
cancelprefix:
    a = 0 [xs]
    goto done

.if HAS_G
.org PS_G * 16
route_g:
    delayed page PG_G
    jump key
.targets key.PG_G.0, key.PG_G.1, key.PG_G.2, key.PG_G.3, key.PG_G.4, key.PG_G.10, key.PG_G.11, key.PG_G.12, key.PG_G.13, key.PG_G.14, key.PG_G.20, key.PG_G.21, key.PG_G.22, key.PG_G.23, key.PG_G.30, key.PG_G.31, key.PG_G.32, key.PG_G.33, key.PG_G.40, key.PG_G.41, key.PG_G.42, key.PG_G.43, key.PG_G.50, key.PG_G.51, key.PG_G.52, key.PG_G.53, key.PG_G.60, key.PG_G.61, key.PG_G.62, key.PG_G.63
.endif

.if HAS_H
.org PS_H * 16
route_h:
    delayed page PG_H
    jump key
.targets key.PG_H.0, key.PG_H.1, key.PG_H.2, key.PG_H.3, key.PG_H.4, key.PG_H.10, key.PG_H.11, key.PG_H.12, key.PG_H.13, key.PG_H.14, key.PG_H.20, key.PG_H.21, key.PG_H.22, key.PG_H.23, key.PG_H.30, key.PG_H.31, key.PG_H.32, key.PG_H.33, key.PG_H.40, key.PG_H.41, key.PG_H.42, key.PG_H.43, key.PG_H.50, key.PG_H.51, key.PG_H.52, key.PG_H.53, key.PG_H.60, key.PG_H.61, key.PG_H.62, key.PG_H.63
.endif

.org PS_STO * 16
route_sto:
    delayed page PG_STO
    jump key
.targets key.PG_STO.0, key.PG_STO.1, key.PG_STO.2, key.PG_STO.3, key.PG_STO.4, key.PG_STO.10, key.PG_STO.11, key.PG_STO.12, key.PG_STO.13, key.PG_STO.14, key.PG_STO.20, key.PG_STO.21, key.PG_STO.22, key.PG_STO.23, key.PG_STO.30, key.PG_STO.d7, key.PG_STO.d8, key.PG_STO.d9, key.PG_STO.40, key.PG_STO.d4, key.PG_STO.d5, key.PG_STO.d6, key.PG_STO.50, key.PG_STO.d1, key.PG_STO.d2, key.PG_STO.d3, key.PG_STO.60, key.PG_STO.d0, key.PG_STO.62, key.PG_STO.63

.org PS_RCL * 16
route_rcl:
    delayed page PG_RCL
    jump key
.targets key.PG_RCL.0, key.PG_RCL.1, key.PG_RCL.2, key.PG_RCL.3, key.PG_RCL.4, key.PG_RCL.10, key.PG_RCL.11, key.PG_RCL.12, key.PG_RCL.13, key.PG_RCL.14, key.PG_RCL.20, key.PG_RCL.21, key.PG_RCL.22, key.PG_RCL.23, key.PG_RCL.30, key.PG_RCL.d7, key.PG_RCL.d8, key.PG_RCL.d9, key.PG_RCL.40, key.PG_RCL.d4, key.PG_RCL.d5, key.PG_RCL.d6, key.PG_RCL.50, key.PG_RCL.d1, key.PG_RCL.d2, key.PG_RCL.d3, key.PG_RCL.60, key.PG_RCL.d0, key.PG_RCL.62, key.PG_RCL.63

.org PS_STOA * 16
route_stoa:
    delayed page PG_STOA
    jump key
.targets key.PG_STOA.0, key.PG_STOA.1, key.PG_STOA.2, key.PG_STOA.3, key.PG_STOA.4, key.PG_STOA.10, key.PG_STOA.11, key.PG_STOA.12, key.PG_STOA.13, key.PG_STOA.14, key.PG_STOA.20, key.PG_STOA.21, key.PG_STOA.22, key.PG_STOA.23, key.PG_STOA.30, key.PG_STOA.d7, key.PG_STOA.d8, key.PG_STOA.d9, key.PG_STOA.40, key.PG_STOA.d4, key.PG_STOA.d5, key.PG_STOA.d6, key.PG_STOA.50, key.PG_STOA.d1, key.PG_STOA.d2, key.PG_STOA.d3, key.PG_STOA.60, key.PG_STOA.d0, key.PG_STOA.62, key.PG_STOA.63

.org PS_DSP * 16
route_dsp:
    delayed page PG_DSP
    jump key
.targets key.PG_DSP.0, key.PG_DSP.1, key.PG_DSP.2, key.PG_DSP.3, key.PG_DSP.4, key.PG_DSP.10, key.PG_DSP.11, key.PG_DSP.12, key.PG_DSP.13, key.PG_DSP.14, key.PG_DSP.20, key.PG_DSP.21, key.PG_DSP.22, key.PG_DSP.23, key.PG_DSP.30, key.PG_DSP.d7, key.PG_DSP.d8, key.PG_DSP.d9, key.PG_DSP.40, key.PG_DSP.d4, key.PG_DSP.d5, key.PG_DSP.d6, key.PG_DSP.50, key.PG_DSP.d1, key.PG_DSP.d2, key.PG_DSP.d3, key.PG_DSP.60, key.PG_DSP.d0, key.PG_DSP.62, key.PG_DSP.63

.if HAS_POINTREG || HAS_STOF
.org PS_PT * 16
route_pt:
    delayed page PG_PT
    jump key
.targets key.PG_PT.0, key.PG_PT.1, key.PG_PT.2, key.PG_PT.3, key.PG_PT.4, key.PG_PT.10, key.PG_PT.11, key.PG_PT.12, key.PG_PT.13, key.PG_PT.14, key.PG_PT.20, key.PG_PT.21, key.PG_PT.22, key.PG_PT.23, key.PG_PT.30, key.PG_PT.d7, key.PG_PT.d8, key.PG_PT.d9, key.PG_PT.40, key.PG_PT.d4, key.PG_PT.d5, key.PG_PT.d6, key.PG_PT.50, key.PG_PT.d1, key.PG_PT.d2, key.PG_PT.d3, key.PG_PT.60, key.PG_PT.d0, key.PG_PT.62, key.PG_PT.63

.endif

.if HAS_PRGMSWITCH
; PRGM mode (program33.asm): every key goes to the program keys. While no key is down the
; key wait polls the mode switch: to PRGM shows the step at the pointer, back to RUN shows X.
.org PS_PRGM
route_prgm:
    c = 0 [w]
    binary
    delayed page PG_PRG
    jump key
.targets key.PG_PRG.0, key.PG_PRG.1, key.PG_PRG.2, key.PG_PRG.3, key.PG_PRG.4, key.PG_PRG.10, key.PG_PRG.11, key.PG_PRG.12, key.PG_PRG.13, key.PG_PRG.14, key.PG_PRG.20, key.PG_PRG.21, key.PG_PRG.22, key.PG_PRG.23, key.PG_PRG.30, key.PG_PRG.31, key.PG_PRG.32, key.PG_PRG.33, key.PG_PRG.40, key.PG_PRG.41, key.PG_PRG.42, key.PG_PRG.43, key.PG_PRG.50, key.PG_PRG.51, key.PG_PRG.52, key.PG_PRG.53, key.PG_PRG.60, key.PG_PRG.61, key.PG_PRG.62, key.PG_PRG.63
kw_idle:
    s 3 = 0
    if s 3 = 0 goto .prgm
    if s S_PRGM = 0 goto keywait
    s S_PRGM = 0
    display off
    goto fin_x
.prgm:
    if s S_PRGM = 1 goto keywait
    goto pk_enter
.endif

; A message is shown: any key clears it and does nothing else.
.org PS_MSG * 16
route_msg:
    display off
    goto fin_x

; ---- Messages -------------------------------------------------------------------------------
.org 0x0A0
; Error n: jump to errN. Stack and registers are left as they were before the operation.
err0:
    c = 0 [w]
    goto showerror
err1:
    c = 0 [w]
    p = 6
    load c 1
    goto showerror
err2:
    c = 0 [w]
    p = 6
    load c 2
    goto showerror
err3:
    c = 0 [w]
    p = 6
    load c 3
    goto showerror
err4:
    c = 0 [w]
    p = 6
    load c 4
    goto showerror
err9:
    c = 0 [w]
    p = 6
    load c 9
showerror:
    p = 12
    load c CH_E CH_R CH_R CH_O CH_R CH_BLANK
    p = 5
    load c CH_BLANK CH_BLANK CH_BLANK
; c[12..3] = the characters of a message: show it until the next key.
showmessage:
    p = 2
    load c PS_MSG 0 0
    a = c [w]
    b = 0 [w]
    s S_ENTRY = 0
    display off
    display toggle
    goto done
; Ways back from bank 1 to bank-0 code outside block 0.
to_fin_x:
    goto fin_x
to_unresult:
    goto unresult
to_binresult:
    goto binresult
to_selftest_show:
    goto selftest_show
; "Pr Error": the continuous memory was lost.
prerror:
    p = 12
    load c CH_P CH_R CH_BLANK CH_E CH_R CH_R CH_O CH_R CH_BLANK CH_BLANK
    goto showmessage
