// KovaCallWithSlots(function, block, bytes): calls a Kova function with the block as its arguments, and copies the
// slots back afterwards. eax, edx and st0 come back as the function left them.

        .intel_syntax noprefix
        .text
        .globl  _KovaCallWithSlots
_KovaCallWithSlots:
        push    ebp
        mov     ebp, esp
        push    ebx
        push    esi
        push    edi
        mov     esi, [ebp+12]
        mov     ecx, [ebp+16]
        sub     esp, ecx
        mov     edi, esp
        mov     ebx, esp
        shr     ecx, 2
        rep movsd
        call    [ebp+8]
        mov     esp, ebx                // the popped slots are ours again
        mov     esi, esp
        mov     edi, [ebp+12]
        mov     ecx, [ebp+16]
        shr     ecx, 2
        rep movsd
        lea     esp, [ebp-12]
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret
