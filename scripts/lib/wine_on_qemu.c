/* Preloaded into 32-bit Wine when it runs under qemu-i386. It mends two things:
 *  - Wine starts each child process by executing its 32-bit loader, which the kernel refuses;
 *    the child is sent through the wrapper named by KOVA_WINE instead.
 *  - qemu leaves the trap number out of signal frames, so Wine would report an access violation
 *    as an illegal instruction; the number is rebuilt from the signal.
 * Built without libc headers, so that it needs no 32-bit development packages. */
extern void *dlsym(void *, const char *);
extern char *getenv(const char *);
extern int unsetenv(const char *);
extern int strcmp(const char *, const char *);
extern int execve(const char *, char *const *, char *const *);
extern char **environ;

#define RTLD_NEXT ((void *)-1)
enum { SIGILL = 4, SIGTRAP = 5, SIGBUS = 7, SIGFPE = 8, SIGSEGV = 11, SA_SIGINFO = 4 };
enum { SEGV_MAPERR = 1, SEGV_ACCERR = 2, FPE_INTDIV = 1, TRAP_TRACE = 2, OPCODE_INTO = 0xCE };
enum { DIVIDE = 0, STEP = 1, BREAK = 3, OVERFLOW = 4, OPCODE = 6, PROTECTION = 13, PAGE = 14, X87 = 16 };

struct siginfo { int signal, error, code; };
struct ucontext { unsigned head[5], registers[12], trap, error; const unsigned char *eip; };
typedef void handler(int, struct siginfo *, struct ucontext *);
struct sigaction { handler *handler; unsigned mask[32]; int flags; void *restorer; };

int execv(const char *path, char *const *argv) {
  if (strcmp(path, "/usr/lib/wine/wine") == 0) path = getenv("KOVA_WINE");
  unsetenv("LD_PRELOAD");
  return execve(path, argv, environ);
}

static unsigned trap_number(int signal, int code, const unsigned char *eip) {
  switch (signal) {
    case SIGILL: return OPCODE;
    case SIGTRAP: return code == TRAP_TRACE ? STEP : BREAK;
    case SIGFPE: return code == FPE_INTDIV ? DIVIDE : X87;
    default:
      if (code == SEGV_MAPERR || code == SEGV_ACCERR) return PAGE;
      return eip[-1] == OPCODE_INTO ? OVERFLOW : PROTECTION;
  }
}

static handler *wine_handlers[SIGSEGV + 1];

static void on_fault(int signal, struct siginfo *info, struct ucontext *context) {
  context->trap = trap_number(signal, info->code, context->eip);
  wine_handlers[signal](signal, info, context);
}

int sigaction(int signal, const struct sigaction *action, struct sigaction *old) {
  int (*real)(int, const struct sigaction *, struct sigaction *) = dlsym(RTLD_NEXT, "sigaction");
  int fault = signal == SIGILL || signal == SIGTRAP || signal == SIGBUS || signal == SIGFPE || signal == SIGSEGV;
  if (!action || !fault || !(action->flags & SA_SIGINFO)) return real(signal, action, old);
  struct sigaction wrapped = *action;
  wine_handlers[signal] = action->handler;
  wrapped.handler = on_fault;
  return real(signal, &wrapped, old);
}
