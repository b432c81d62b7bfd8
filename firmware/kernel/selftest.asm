; Self-test (STO ENTER): the checksum of every ROM block that holds code, then every
; segment lit ("-8,8,8,8,8,8,8,8,8,8,") or Error 9. The E models clear their memory
; afterwards, the C models keep it. Any key then shows X.

.org (PG_H << 8) + 0xA4
selftest:
    display off
    TERMX
    s 5 = 0
    call check0
    call check1
    call check2
    call check3
    if s 5 = 0 goto .passed
    goto err9
.passed:
.if !CONTINUOUS
    s S_LIFT = 1
    s S_NFIX = 0
    s S_ENG = 0
    goto selftest_clear             ; clears the memory, then selftest_show
.else
    goto selftest_show
.endif
.org (PG_H << 8) + 0x44
selftest_show:
    p = 12
    load c 8 8 8 8 8 8 8 8 8 8 PS_MSG 0 0
    c = 0 [s]
    a = c [w]
    goto selftest_masks
.org (PG_H << 8) + 0x74
selftest_masks:
    p = 12
    load c (MK_MINUS + MK_COMMA) MK_COMMA MK_COMMA MK_COMMA MK_COMMA MK_COMMA MK_COMMA MK_COMMA MK_COMMA MK_COMMA
    b <-> c [w]
    display toggle
    goto done

; One checksum word and one fix-up word per block of bank 0.
.org 0x0FA
check0:
    checksum
    .checksum
.org 0x7F0
check1:
    checksum
    .checksum
.org 0x8FA
check2:
    checksum
    .checksum
.org 0xEFA
check3:
    checksum
    .checksum
