// The pieces of the exception protocol that must own the stack: KstTry, which runs code of its caller on the
// caller's frame; Kyt, the outermost KstTry of every program; the guard that catches a RETURN out of a try
// procedure; and the calls that borrow a frame pointer or that the system's unwind would otherwise leave with the
// wrong registers.

        .intel_syntax noprefix
        .text

// KstTry(try procedure, catch procedure, TryInfo address), callee pops 12 bytes.
// Below the saved registers lie the result word and the six-word record, so that when the try procedure is
// abandoned the handler can resume with esp at the record and everything else is found again from there.
        .globl  _KstTry@12
_KstTry@12:
        cmp     dword ptr [esp+4], 0
        je      1f
        cmp     dword ptr [esp+8], 0
        jne     2f
1:      xor     eax, eax
        ret     12
2:      push    ebp
        push    ebx
        push    esi
        push    edi
        push    0                       // the result of this call
        // [esp+24] try, [esp+28] catch, [esp+32] TryInfo; ebp is still the caller's
        mov     eax, ebp
        push    dword ptr [eax+4]       // the caller's return address, while the guard stands there
        mov     dword ptr [eax+4], offset _KstTryReturnGuard
        push    dword ptr [esp+36]
        push    dword ptr [esp+36]
        push    eax
        push    offset _KstTryHandler
        push    dword ptr fs:[0]
        mov     dword ptr fs:[0], esp
        mov     ecx, [esp+48]           // the try procedure
        call    ecx
        .globl  _KstTryReturned
_KstTryReturned:
        mov     eax, [esp]
        mov     dword ptr fs:[0], eax
        mov     eax, [esp+8]
        mov     ecx, [esp+20]
        mov     [eax+4], ecx
        add     esp, 24
        pop     eax
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret     12

// The handler resumes here, with esp at the record, when the catch procedure abandons the try procedure. The
// context's x87 area may have been taken from the extended registers, so the stack is emptied here, keeping the
// control word.
        .globl  _KstTryAbandoned
_KstTryAbandoned:
        sub     esp, 4
        fnstcw  [esp]
        fninit
        fldcw   [esp]
        add     esp, 4
        jmp     _KstTryReturned

_KstTryReturnGuard:
        push    esp
        call    _KstTryGuardTripped

// KrtRunCleanup(record): calls the routine in word 3 with ebp set to the frame in word 2. The routine may change
// any register but esp.
        .globl  _KrtRunCleanup
_KrtRunCleanup:
        push    ebp
        push    ebx
        push    esi
        push    edi
        mov     eax, [esp+20]
        mov     ebp, [eax+8]
        call    dword ptr [eax+12]
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret

// KrtUnwindTo(record, exception record): unwinds every frame above the record. The system's unwind does not keep
// ebx, esi and edi, and the clean-up routines it runs destroy them.
        .globl  _KrtUnwindTo
_KrtUnwindTo:
        push    ebp
        push    ebx
        push    esi
        push    edi
        push    0
        push    dword ptr [esp+28]
        push    0
        push    dword ptr [esp+32]
        call    _RtlUnwind@16
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret

// Kyt(start routine), callee pops 4 bytes: runs the start routine under KstTry and gives its result, or 0 when an
// exception abandoned it. The try and catch procedures below run on Kyt's own frame.
        .set    kTryInfo, -84           // 21 words
        .set    kResult, -88
        .set    kResponse, kTryInfo + 16
        .globl  _Kyt@4
_Kyt@4:
        push    ebp
        mov     ebp, esp
        sub     esp, 88
        push    edi
        push    ebx
        push    esi
        lea     edi, [ebp+kResult]
        mov     ecx, 22
        xor     eax, eax
        cld
        rep stosd
        // Wine loses the word that the DLL entry set, so the thread gets it again here.
        push    0x0363
        fninit
        fldcw   [esp]
        add     esp, 4
        lea     eax, [ebp+kTryInfo]
        push    eax
        push    offset KytCatch
        push    offset KytTry
        call    _KstTry@12
        pop     esi
        pop     ebx
        pop     edi
        mov     eax, [ebp+kResult]
        leave
        ret     4

KytTry:
        mov     eax, [ebp+8]
        test    eax, eax
        jz      1f
        call    eax
        mov     [ebp+kResult], eax
1:      ret

// Response 1 passes the exception on; the program's exception function may answer 0 (abandon) or -1 (resume).
KytCatch:
        mov     dword ptr [ebp+kResponse], 1
        mov     eax, [_kvrExceptionFunction]
        test    eax, eax
        jz      1f
        call    eax
        cmp     eax, 0
        je      2f
        cmp     eax, -1
        jne     1f
2:      mov     [ebp+kResponse], eax
1:      ret

// READ's entry (file, address, count), the caller pops them. For a scalar the address is that of this call's own
// argument block, which C++ would use as scratch, so the body gets copies of the three words.
        .globl  _KrtReadEntry
_KrtReadEntry:
        push    dword ptr [esp+12]
        push    dword ptr [esp+12]
        push    dword ptr [esp+12]
        call    _KrtReadWords
        add     esp, 12
        ret
