// The step codes of the three calculator families as listing text: step code, key codes,
// mnemonic (see ProgramCodeTable.h). The firmware of each family defines these codes.
#include "ProgramCodeTable.h"

// HP-33E and HP-33C: 249 codes; 8A, 8B, 8C, 9A, 9B, 9C and 9F are not step codes.
const QString& ProgramCodeTable::hp33Listing() {
    // Built once, on the first call. The raw literal starts and ends with a line break, so
    // splitting it at line breaks gives an empty first and last piece. In each row the step code
    // is hexadecimal and the mnemonic starts at the 17th character; both key codes and mnemonics
    // can contain single spaces, as in "23 41 00    STO - 0". Rows ascend by code but skip the
    // unused ones, so a row's position is not its code: 8D follows 89 directly and is the 139th
    // row, at zero-based position 138 (hex 8A). A lookup has to read the code from the row.
    static const QString text = QString::fromLatin1(R"LISTING(
00  13 00       GTO 00
01  13 01       GTO 01
02  13 02       GTO 02
03  13 03       GTO 03
04  13 04       GTO 04
05  13 05       GTO 05
06  13 06       GTO 06
07  13 07       GTO 07
08  13 08       GTO 08
09  13 09       GTO 09
0A  24 00       RCL 0
0B  23 00       STO 0
0C  23 41 00    STO - 0
0D  23 51 00    STO + 0
0E  23 61 00    STO * 0
0F  23 71 00    STO / 0
10  13 10       GTO 10
11  13 11       GTO 11
12  13 12       GTO 12
13  13 13       GTO 13
14  13 14       GTO 14
15  13 15       GTO 15
16  13 16       GTO 16
17  13 17       GTO 17
18  13 18       GTO 18
19  13 19       GTO 19
1A  24 01       RCL 1
1B  23 01       STO 1
1C  23 41 01    STO - 1
1D  23 51 01    STO + 1
1E  23 61 01    STO * 1
1F  23 71 01    STO / 1
20  13 20       GTO 20
21  13 21       GTO 21
22  13 22       GTO 22
23  13 23       GTO 23
24  13 24       GTO 24
25  13 25       GTO 25
26  13 26       GTO 26
27  13 27       GTO 27
28  13 28       GTO 28
29  13 29       GTO 29
2A  24 02       RCL 2
2B  23 02       STO 2
2C  23 41 02    STO - 2
2D  23 51 02    STO + 2
2E  23 61 02    STO * 2
2F  23 71 02    STO / 2
30  13 30       GTO 30
31  13 31       GTO 31
32  13 32       GTO 32
33  13 33       GTO 33
34  13 34       GTO 34
35  13 35       GTO 35
36  13 36       GTO 36
37  13 37       GTO 37
38  13 38       GTO 38
39  13 39       GTO 39
3A  24 03       RCL 3
3B  23 03       STO 3
3C  23 41 03    STO - 3
3D  23 51 03    STO + 3
3E  23 61 03    STO * 3
3F  23 71 03    STO / 3
40  13 40       GTO 40
41  13 41       GTO 41
42  13 42       GTO 42
43  13 43       GTO 43
44  13 44       GTO 44
45  13 45       GTO 45
46  13 46       GTO 46
47  13 47       GTO 47
48  13 48       GTO 48
49  13 49       GTO 49
4A  24 04       RCL 4
4B  23 04       STO 4
4C  23 41 04    STO - 4
4D  23 51 04    STO + 4
4E  23 61 04    STO * 4
4F  23 71 04    STO / 4
50  15 12       RTN
51  12 01       GSB 01
52  12 02       GSB 02
53  12 03       GSB 03
54  12 04       GSB 04
55  12 05       GSB 05
56  12 06       GSB 06
57  12 07       GSB 07
58  12 08       GSB 08
59  12 09       GSB 09
5A  24 05       RCL 5
5B  23 05       STO 5
5C  23 41 05    STO - 5
5D  23 51 05    STO + 5
5E  23 61 05    STO * 5
5F  23 71 05    STO / 5
60  12 10       GSB 10
61  12 11       GSB 11
62  12 12       GSB 12
63  12 13       GSB 13
64  12 14       GSB 14
65  12 15       GSB 15
66  12 16       GSB 16
67  12 17       GSB 17
68  12 18       GSB 18
69  12 19       GSB 19
6A  24 06       RCL 6
6B  23 06       STO 6
6C  23 41 06    STO - 6
6D  23 51 06    STO + 6
6E  23 61 06    STO * 6
6F  23 71 06    STO / 6
70  12 20       GSB 20
71  12 21       GSB 21
72  12 22       GSB 22
73  12 23       GSB 23
74  12 24       GSB 24
75  12 25       GSB 25
76  12 26       GSB 26
77  12 27       GSB 27
78  12 28       GSB 28
79  12 29       GSB 29
7A  24 07       RCL 7
7B  23 07       STO 7
7C  23 41 07    STO - 7
7D  23 51 07    STO + 7
7E  23 61 07    STO * 7
7F  23 71 07    STO / 7
80  12 30       GSB 30
81  12 31       GSB 31
82  12 32       GSB 32
83  12 33       GSB 33
84  12 34       GSB 34
85  12 35       GSB 35
86  12 36       GSB 36
87  12 37       GSB 37
88  12 38       GSB 38
89  12 39       GSB 39
8D  21          X<>Y
8E  22          ROLL
8F  14 23       r
90  12 40       GSB 40
91  12 41       GSB 41
92  12 42       GSB 42
93  12 43       GSB 43
94  12 44       GSB 44
95  12 45       GSB 45
96  12 46       GSB 46
97  12 47       GSB 47
98  12 48       GSB 48
99  12 49       GSB 49
9D  14 21       x^
9E  14 22       y^
A0  00          0
A1  01          1
A2  02          2
A3  03          3
A4  04          4
A5  05          5
A6  06          6
A7  07          7
A8  08          8
A9  09          9
AA  73          .
AB  74          R/S
AC  41          -
AD  51          +
AE  61          *
AF  71          /
B0  14 00       SQRT
B1  14 01       LN
B2  14 02       LOG
B3  14 03       Y^X
B4  14 04       ->R
B5  14 05       ->RAD
B6  14 06       ->H.MS
B7  14 07       SIN
B8  14 08       COS
B9  14 09       TAN
BA  14 73       LASTX
BB  14 74       PAUSE
BC  14 41       x<=y
BD  14 51       x>y
BE  14 61       x!=y
BF  14 71       x=y
C0  15 00       x^2
C1  15 01       e^x
C2  15 02       10^x
C3  15 03       1/x
C4  15 04       ->P
C5  15 05       ->DEG
C6  15 06       ->H
C7  15 07       SIN-1
C8  15 08       COS-1
C9  15 09       TAN-1
CA  15 73       PI
CB  15 74       %
CC  15 41       x<0
CD  15 51       x>0
CE  15 61       x!=0
CF  15 71       x=0
D0  14 13 00    ENG 0
D1  14 13 01    ENG 1
D2  14 13 02    ENG 2
D3  14 13 03    ENG 3
D4  14 13 04    ENG 4
D5  14 13 05    ENG 5
D6  14 13 06    ENG 6
D7  14 13 07    ENG 7
D8  14 13 08    ENG 8
D9  14 13 09    ENG 9
DA  15 23       GRD
DB  14 24       L.R.
DC  25          E+
DD  32          CHS
DE  33          EEX
DF  34          CLX
E0  14 12 00    SCI 0
E1  14 12 01    SCI 1
E2  14 12 02    SCI 2
E3  14 12 03    SCI 3
E4  14 12 04    SCI 4
E5  14 12 05    SCI 5
E6  14 12 06    SCI 6
E7  14 12 07    SCI 7
E8  14 12 08    SCI 8
E9  14 12 09    SCI 9
EA  15 22       RAD
EB  15 24       /x
EC  14 25       E-
ED  31          ENTER
EE  14 33       CLREG
EF  14 34       CLSTK
F0  14 11 00    FIX 0
F1  14 11 01    FIX 1
F2  14 11 02    FIX 2
F3  14 11 03    FIX 3
F4  14 11 04    FIX 4
F5  14 11 05    FIX 5
F6  14 11 06    FIX 6
F7  14 11 07    FIX 7
F8  14 11 08    FIX 8
F9  14 11 09    FIX 9
FA  15 21       DEG
FB  15 13       NOP
FC  15 25       s
FD  15 32       INT
FE  15 33       FRAC
FF  15 34       ABS
)LISTING");
    // The codes above follow patterns that help when checking a row. GTO has its address as the
    // hex digits, so 37 is GTO 37; GSB adds 50 to the address, so 51 is GSB 01 and 99 is GSB 49,
    // while 50, which would be GSB 00, is RTN. In rows 0 to 7 the digits A to F are RCL, STO and
    // the four STO operations on the register named by the high digit: 5C is STO - 5. Rows B and C
    // repeat the key codes of row A behind 14 and 15: AC is 41, BC is 14 41, CC is 15 41.
    return text;
}

// HP-34C: 255 codes; 26 is not a step code.
const QString& ProgramCodeTable::hp34Listing() {
    // Step codes and key codes have meaning only within one family: keys 13 05 are GSB 5 here but
    // GTO 05 in the HP-33 table, and step code 50 is FIX 0 here, RTN there and GTO 50 in the HP-38
    // table. A key code is not always two digits in this table: RCL .0 is written "24 .0", where
    // the HP-38 table writes "22 73 00". Because 26 is missing, every row from 27 on stands one
    // place earlier than its code. Each row is a complete step, operand included, so STO + 3 is
    // the single code B3.
    static const QString text = QString::fromLatin1(R"LISTING(
00  25 13 00    LBL 0
01  25 13 01    LBL 1
02  25 13 02    LBL 2
03  25 13 03    LBL 3
04  25 13 04    LBL 4
05  25 13 05    LBL 5
06  25 13 06    LBL 6
07  25 13 07    LBL 7
08  25 13 08    LBL 8
09  25 13 09    LBL 9
0A  25 13 11    LBL A
0B  25 13 12    LBL B
0C  25 00       LASTX
0D  15 13       GRD
0E  15 24       ISG
0F  00          0
10  14 73 00    SOLVE 0
11  14 73 01    SOLVE 1
12  14 73 02    SOLVE 2
13  14 73 03    SOLVE 3
14  14 73 11    SOLVE A
15  14 73 12    SOLVE B
16  14 33       CLREG
17  14 34       CLE
18  25 51 00    SF 0
19  25 51 01    SF 1
1A  25 51 02    SF 2
1B  25 51 03    SF 3
1C  25 01       x!
1D  15 01       e^x
1E  14 01       LN
1F  01          1
20  14 72 00    INTEG 0
21  14 72 01    INTEG 1
22  14 72 02    INTEG 2
23  14 72 03    INTEG 3
24  14 72 11    INTEG A
25  14 72 12    INTEG B
27  25 12       RTN
28  25 61 00    CF 0
29  25 61 01    CF 1
2A  25 61 02    CF 2
2B  25 61 03    CF 3
2C  25 02       1/x
2D  15 02       10^x
2E  14 02       LOG
2F  02          2
30  14 13 00    ENG 0
31  14 13 01    ENG 1
32  14 13 02    ENG 2
33  14 13 03    ENG 3
34  14 13 04    ENG 4
35  14 13 05    ENG 5
36  14 13 06    ENG 6
37  14 13 07    ENG 7
38  25 71 00    F? 0
39  25 71 01    F? 1
3A  25 71 02    F? 2
3B  25 71 03    F? 3
3C  25 03       Y^X
3D  15 03       x^2
3E  14 03       SQRT
3F  03          3
40  14 12 00    SCI 0
41  14 12 01    SCI 1
42  14 12 02    SCI 2
43  14 12 03    SCI 3
44  14 12 04    SCI 4
45  14 12 05    SCI 5
46  14 12 06    SCI 6
47  14 12 07    SCI 7
48  15 11       DEG
49  15 12       RAD
4A  25 73       PI
4B  73          .
4C  25 04       y^
4D  15 04       ->P
4E  14 04       ->R
4F  04          4
50  14 11 00    FIX 0
51  14 11 01    FIX 1
52  14 11 02    FIX 2
53  14 11 03    FIX 3
54  14 11 04    FIX 4
55  14 11 05    FIX 5
56  14 11 06    FIX 6
57  14 11 07    FIX 7
58  14 11 08    FIX 8
59  14 11 09    FIX 9
5A  24 14 74    RCL E+
5B  14 22       R^
5C  25 05       r
5D  15 05       ->RAD
5E  14 05       ->DEG
5F  05          5
60  24 00       RCL 0
61  24 01       RCL 1
62  24 02       RCL 2
63  24 03       RCL 3
64  24 04       RCL 4
65  24 05       RCL 5
66  24 06       RCL 6
67  24 07       RCL 7
68  24 08       RCL 8
69  24 09       RCL 9
6A  24 14 24    RCL (i)
6B  24 14 23    RCL I
6C  25 06       L.R.
6D  15 06       ->H
6E  14 06       ->H.MS
6F  06          6
70  24 .0       RCL .0
71  24 .1       RCL .1
72  24 .2       RCL .2
73  24 .3       RCL .3
74  24 .4       RCL .4
75  24 .5       RCL .5
76  24 .6       RCL .6
77  24 .7       RCL .7
78  24 .8       RCL .8
79  24 .9       RCL .9
7A  15 23       DSE
7B  13 14 23    GSB I
7C  25 07       D%
7D  15 07       SIN-1
7E  14 07       SIN
7F  07          7
80  23 00       STO 0
81  23 01       STO 1
82  23 02       STO 2
83  23 03       STO 3
84  23 04       STO 4
85  23 05       STO 5
86  23 06       STO 6
87  23 07       STO 7
88  23 08       STO 8
89  23 09       STO 9
8A  23 14 24    STO (i)
8B  23 14 23    STO I
8C  25 08       /x
8D  15 08       COS-1
8E  14 08       COS
8F  08          8
90  23 .0       STO .0
91  23 .1       STO .1
92  23 .2       STO .2
93  23 .3       STO .3
94  23 .4       STO .4
95  23 .5       STO .5
96  23 .6       STO .6
97  23 .7       STO .7
98  23 .8       STO .8
99  23 .9       STO .9
9A  25 11       DSP I
9B  22 14 23    GTO I
9C  25 09       s
9D  15 09       TAN-1
9E  14 09       TAN
9F  09          9
A0  23 41 00    STO - 0
A1  23 41 01    STO - 1
A2  23 41 02    STO - 2
A3  23 41 03    STO - 3
A4  23 41 04    STO - 4
A5  23 41 05    STO - 5
A6  23 41 06    STO - 6
A7  23 41 07    STO - 7
A8  23 41 08    STO - 8
A9  23 41 09    STO - 9
AA  23 41 24    STO - (i)
AB  31          ENTER
AC  25 41       %
AD  15 41       x<0
AE  14 41       x<=y
AF  41          -
B0  23 51 00    STO + 0
B1  23 51 01    STO + 1
B2  23 51 02    STO + 2
B3  23 51 03    STO + 3
B4  23 51 04    STO + 4
B5  23 51 05    STO + 5
B6  23 51 06    STO + 6
B7  23 51 07    STO + 7
B8  23 51 08    STO + 8
B9  23 51 09    STO + 9
BA  23 51 24    STO + (i)
BB  32          CHS
BC  25 32       INT
BD  15 51       x>0
BE  14 51       x>y
BF  51          +
C0  23 61 00    STO * 0
C1  23 61 01    STO * 1
C2  23 61 02    STO * 2
C3  23 61 03    STO * 3
C4  23 61 04    STO * 4
C5  23 61 05    STO * 5
C6  23 61 06    STO * 6
C7  23 61 07    STO * 7
C8  23 61 08    STO * 8
C9  23 61 09    STO * 9
CA  23 61 24    STO * (i)
CB  33          EEX
CC  25 33       FRAC
CD  15 61       x!=0
CE  14 61       x!=y
CF  61          *
D0  23 71 00    STO / 0
D1  23 71 01    STO / 1
D2  23 71 02    STO / 2
D3  23 71 03    STO / 3
D4  23 71 04    STO / 4
D5  23 71 05    STO / 5
D6  23 71 06    STO / 6
D7  23 71 07    STO / 7
D8  23 71 08    STO / 8
D9  23 71 09    STO / 9
DA  23 71 24    STO / (i)
DB  34          CLX
DC  25 34       ABS
DD  15 71       x=0
DE  14 71       x=y
DF  71          /
E0  22 00       GTO 0
E1  22 01       GTO 1
E2  22 02       GTO 2
E3  22 03       GTO 3
E4  22 04       GTO 4
E5  22 05       GTO 5
E6  22 06       GTO 6
E7  22 07       GTO 7
E8  22 08       GTO 8
E9  22 09       GTO 9
EA  22 11       GTO A
EB  22 12       GTO B
EC  25 21       X<>(i)
ED  15 22       ROLL
EE  14 21       X<>I
EF  21          X<>Y
F0  13 00       GSB 0
F1  13 01       GSB 1
F2  13 02       GSB 2
F3  13 03       GSB 3
F4  13 04       GSB 4
F5  13 05       GSB 5
F6  13 06       GSB 6
F7  13 07       GSB 7
F8  13 08       GSB 8
F9  13 09       GSB 9
FA  13 11       GSB A
FB  13 12       GSB B
FC  25 74       PAUSE
FD  15 74       E-
FE  14 74       E+
FF  74          R/S
)LISTING");
    // Labels keep their low digit across three rows of codes: LBL B is 0B, GTO B is EB and GSB B
    // is FB, with A and B having key codes 11 and 12. SOLVE and INTEG take only 0 to 3, A and B,
    // so there A and B are the low digits 4 and 5: 14 is SOLVE A and 25 is INTEG B. Flags use the
    // low digits 8 to B, so flag 2 is 1A to set, 2A to clear and 3A to test. Indirect arithmetic
    // such as STO - (i) has keys 23 41 24, without the 14 found in STO (i), 23 14 24.
    return text;
}

// HP-38E and HP-38C: 251 codes; 8B, 9B, AD, BC and EC are not step codes.
const QString& ProgramCodeTable::hp38Listing() {
    // GTO fills every code whose two hex digits are both decimal, 00 to 99, and the digits are the
    // address: 75 is GTO 75. In rows 0 to 9 the low digits C, D, E and F are STO, FIX, RCL and the
    // plain digit, each for the number given by the high digit, so 4C is STO 4 and 4F is 4. Low
    // digit A holds the five financial registers twice, RCL in rows 0 to 4 and STO in rows 5 to 9:
    // 2A is RCL PV and 7A is STO PV. The mnemonics INT (CD) and INTG (C8) are different steps, so
    // a match on the beginning of a mnemonic is not enough.
    static const QString text = QString::fromLatin1(R"LISTING(
00  25 07 00    GTO 00
01  25 07 01    GTO 01
02  25 07 02    GTO 02
03  25 07 03    GTO 03
04  25 07 04    GTO 04
05  25 07 05    GTO 05
06  25 07 06    GTO 06
07  25 07 07    GTO 07
08  25 07 08    GTO 08
09  25 07 09    GTO 09
0A  22 11       RCL n
0B  25 00       /x
0C  21 00       STO 0
0D  24 00       FIX 0
0E  22 00       RCL 0
0F  00          0
10  25 07 10    GTO 10
11  25 07 11    GTO 11
12  25 07 12    GTO 12
13  25 07 13    GTO 13
14  25 07 14    GTO 14
15  25 07 15    GTO 15
16  25 07 16    GTO 16
17  25 07 17    GTO 17
18  25 07 18    GTO 18
19  25 07 19    GTO 19
1A  22 12       RCL i
1B  25 01       x^,r
1C  21 01       STO 1
1D  24 01       FIX 1
1E  22 01       RCL 1
1F  01          1
20  25 07 20    GTO 20
21  25 07 21    GTO 21
22  25 07 22    GTO 22
23  25 07 23    GTO 23
24  25 07 24    GTO 24
25  25 07 25    GTO 25
26  25 07 26    GTO 26
27  25 07 27    GTO 27
28  25 07 28    GTO 28
29  25 07 29    GTO 29
2A  22 13       RCL PV
2B  25 02       y^,r
2C  21 02       STO 2
2D  24 02       FIX 2
2E  22 02       RCL 2
2F  02          2
30  25 07 30    GTO 30
31  25 07 31    GTO 31
32  25 07 32    GTO 32
33  25 07 33    GTO 33
34  25 07 34    GTO 34
35  25 07 35    GTO 35
36  25 07 36    GTO 36
37  25 07 37    GTO 37
38  25 07 38    GTO 38
39  25 07 39    GTO 39
3A  22 14       RCL PMT
3B  25 03       n!
3C  21 03       STO 3
3D  24 03       FIX 3
3E  22 03       RCL 3
3F  03          3
40  25 07 40    GTO 40
41  25 07 41    GTO 41
42  25 07 42    GTO 42
43  25 07 43    GTO 43
44  25 07 44    GTO 44
45  25 07 45    GTO 45
46  25 07 46    GTO 46
47  25 07 47    GTO 47
48  25 07 48    GTO 48
49  25 07 49    GTO 49
4A  22 15       RCL FV
4B  25 04       PAUSE
4C  21 04       STO 4
4D  24 04       FIX 4
4E  22 04       RCL 4
4F  04          4
50  25 07 50    GTO 50
51  25 07 51    GTO 51
52  25 07 52    GTO 52
53  25 07 53    GTO 53
54  25 07 54    GTO 54
55  25 07 55    GTO 55
56  25 07 56    GTO 56
57  25 07 57    GTO 57
58  25 07 58    GTO 58
59  25 07 59    GTO 59
5A  21 11       STO n
5B  25 05       x<=y
5C  21 05       STO 5
5D  24 05       FIX 5
5E  22 05       RCL 5
5F  05          5
60  25 07 60    GTO 60
61  25 07 61    GTO 61
62  25 07 62    GTO 62
63  25 07 63    GTO 63
64  25 07 64    GTO 64
65  25 07 65    GTO 65
66  25 07 66    GTO 66
67  25 07 67    GTO 67
68  25 07 68    GTO 68
69  25 07 69    GTO 69
6A  21 12       STO i
6B  25 06       x=0
6C  21 06       STO 6
6D  24 06       FIX 6
6E  22 06       RCL 6
6F  06          6
70  25 07 70    GTO 70
71  25 07 71    GTO 71
72  25 07 72    GTO 72
73  25 07 73    GTO 73
74  25 07 74    GTO 74
75  25 07 75    GTO 75
76  25 07 76    GTO 76
77  25 07 77    GTO 77
78  25 07 78    GTO 78
79  25 07 79    GTO 79
7A  21 13       STO PV
7B  24 71       1/x
7C  21 07       STO 7
7D  24 07       FIX 7
7E  22 07       RCL 7
7F  07          7
80  25 07 80    GTO 80
81  25 07 81    GTO 81
82  25 07 82    GTO 82
83  25 07 83    GTO 83
84  25 07 84    GTO 84
85  25 07 85    GTO 85
86  25 07 86    GTO 86
87  25 07 87    GTO 87
88  25 07 88    GTO 88
89  25 07 89    GTO 89
8A  21 14       STO PMT
8C  21 08       STO 8
8D  24 08       FIX 8
8E  22 08       RCL 8
8F  08          8
90  25 07 90    GTO 90
91  25 07 91    GTO 91
92  25 07 92    GTO 92
93  25 07 93    GTO 93
94  25 07 94    GTO 94
95  25 07 95    GTO 95
96  25 07 96    GTO 96
97  25 07 97    GTO 97
98  25 07 98    GTO 98
99  25 07 99    GTO 99
9A  21 15       STO FV
9C  21 09       STO 9
9D  24 09       FIX 9
9E  22 09       RCL 9
9F  09          9
A0  21 41 00    STO - 0
A1  21 41 01    STO - 1
A2  21 41 02    STO - 2
A3  21 41 03    STO - 3
A4  21 41 04    STO - 4
A5  21 41 05    STO - 5
A6  21 41 06    STO - 6
A7  24 21       SQRT
A8  25 21       Y^X
A9  51          +
AA  25 74       E-
AB  25 73       s
AC  24 74       E+
AE  74          R/S
AF  73          .
B0  21 51 00    STO + 0
B1  21 51 01    STO + 1
B2  21 51 02    STO + 2
B3  21 51 03    STO + 3
B4  21 51 04    STO + 4
B5  21 51 05    STO + 5
B6  21 51 06    STO + 6
B7  24 22       %T
B8  25 22       e^x
B9  41          -
BA  25 31       LASTX
BB  25 11       12x
BD  24 11       AMORT
BE  31          ENTER
BF  11          n
C0  21 61 00    STO * 0
C1  21 61 01    STO * 1
C2  21 61 02    STO * 2
C3  21 61 03    STO * 3
C4  21 61 04    STO * 4
C5  21 61 05    STO * 5
C6  21 61 06    STO * 6
C7  24 41       DAYS
C8  24 61       INTG
C9  61          *
CA  25 32       EEX
CB  25 12       12/
CC  24 32       CLFIN
CD  24 12       INT
CE  32          CHS
CF  12          i
D0  21 71 00    STO / 0
D1  21 71 01    STO / 1
D2  21 71 02    STO / 2
D3  21 71 03    STO / 3
D4  21 71 04    STO / 4
D5  21 71 05    STO / 5
D6  21 71 06    STO / 6
D7  24 51       DATE
D8  25 71       /xw
D9  71          /
DA  25 33       ROLL
DB  25 13       CF0
DC  24 33       CLE
DD  24 13       NPV
DE  33          X<>Y
DF  13          PV
E0  21 73 00    STO .0
E1  21 73 01    STO .1
E2  21 73 02    STO .2
E3  21 73 03    STO .3
E4  21 73 04    STO .4
E5  21 73 05    STO .5
E6  21 73 06    STO .6
E7  21 73 07    STO .7
E8  21 73 08    STO .8
E9  21 73 09    STO .9
EA  25 61       FRAC
EB  25 14       CFj
ED  24 14       RND
EE  34          CLX
EF  14          PMT
F0  22 73 00    RCL .0
F1  22 73 01    RCL .1
F2  22 73 02    RCL .2
F3  22 73 03    RCL .3
F4  22 73 04    RCL .4
F5  22 73 05    RCL .5
F6  22 73 06    RCL .6
F7  22 73 07    RCL .7
F8  22 73 08    RCL .8
F9  22 73 09    RCL .9
FA  25 23       LN
FB  25 15       Nj
FC  24 23       D%
FD  24 15       IRR
FE  23          %
FF  15          FV
)LISTING");
    // Register arithmetic in rows A to D covers only registers 0 to 6; the low digits from 7 on
    // hold unrelated steps, so C6 is STO * 6 but C7 is DAYS. The plain keys do not follow the
    // order of these rows: A9 is + in the row of STO -, and B9 is - in the row of STO +. STO .0 to
    // .9 and RCL .0 to .9 fill E0 to E9 and F0 to F9, with 73, the key code of the decimal point,
    // in the middle. The reference returned here is to the static string itself, so it stays valid
    // after the call and repeated calls build nothing new.
    return text;
}
