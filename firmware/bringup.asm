; Bring-up program: proves the path ROM file -> runner -> display -> window for one model.
;
; The display shows the model and the code of the last key pressed:
;
;     H P 3 1 E _ 1 3 - 3        on the HP-31E after the key with code 0xD3:
;                                 the high nibble in decimal, a dash, the low nibble
;
; Before the first key the code reads 00-0. The including top file defines
; MODEL_D1, MODEL_D2 (the two digits of the model number) and MODEL_LETTER (the
; character code of the letter cell: 14 for "E", 15 for a blank on the C models,
; whose letter the display cannot show).
;
; Keys: a press is latched in keyBuf and status bit 15 is forced to 1 before every
; cycle while the key is held. The wait loop polls bit 15; after a key the
; program clears bit 15 and tests it again one cycle later, until the key is up.

.equ CHAR_H = 11
.equ CHAR_P = 13
.equ CHAR_BLANK = 15
.equ CHAR_DASH = 9          ; with mask 6 a 9 shows "-"
.equ MASK_DASH = 6

.bank 0
.org 0x000
reset:
    display off
    clear regs
    clear s
    call show
    display toggle          ; on

; All work done and the key released: wait for the next key.
keywait:
    if s15 = 1 goto pressed
    goto keywait

pressed:
    call show
.release:
    s15 = 0
    if s15 = 1 goto .release ; still held: bit 15 was forced again
    goto keywait

; Builds the display from the latched key code: a = characters, b = mask.
show:
    key -> a                ; a[2] = high nibble, a[1] = low nibble
    a = 0 [ms]
    p = 0
    a = 0 [p]               ; a = high @2, low @1
    shift left a [w]
    shift left a [w]        ; high @4, low @3
    c = 0 [w]
    p = 3
    a <-> c [p]             ; c[3] = low nibble, a = high @4
    shift left a [w]        ; high @5
    b = 0 [w]
    a = a + b [m]           ; decimal: a high nibble of 10..15 carries into digit 6
    a = a + c [m]           ; low nibble @3
    c = 0 [w]
    p = 4
    load c CHAR_DASH
    a = a + c [m]           ; dash @4
    a <-> c [w]             ; c = key part (digits 6..3)
    p = 12
    load c CHAR_H CHAR_P MODEL_D1 MODEL_D2 MODEL_LETTER CHAR_BLANK
    a = c [w]               ; characters
    c = 0 [w]
    p = 4
    load c MASK_DASH
    b <-> c [w]             ; mask: only the dash cell
    return
