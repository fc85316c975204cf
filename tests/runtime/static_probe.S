// A program of no C++ at all, linked with kst_s.lib and kernel32 and nothing else: it links only if the static
// intrinsics need no C library and no compiler support code. It exits with 0 when the intrinsics answer rightly.

        .intel_syntax noprefix
        .text
        .globl  _start
_start:
        push    3
        push    65
        call    "%_chr.d"                       // "AAA"
        add     esp, 8
        push    eax
        call    "%_csize.s"                     // 3, and the string is freed
        add     esp, 4
        mov     esi, eax
        push    0x3FE00000
        push    0
        call    "%_str.d.double"                // " .5"
        add     esp, 8
        push    eax
        call    "%_csize.s"
        add     esp, 4
        add     esi, eax
        mov     eax, 3
        xor     edx, edx
        mov     ebx, 39
        xor     ecx, ecx
        call    "%_power.giant"                 // 4052555153018976267 = 0x383D9170B85FF80B
        xor     eax, 0xB85FF80B
        xor     edx, 0x383D9170
        or      eax, edx
        add     eax, esi
        sub     eax, 6
        push    eax
        call    [__imp__ExitProcess@4]
