/* Milliseconds from starting a program to the first top-level window it
   maps on the display $DISPLAY; the program is then ended.
   premierefenetre program [arguments...] */
#include <X11/Xlib.h>
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double maintenant(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int main(int argc, char **argv) {
  if (argc < 2) return 2;
  Display *d = XOpenDisplay(NULL);
  if (!d) return 2;
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, False);
  const double début = maintenant();
  const pid_t enfant = fork();
  if (enfant == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  double fin = -1;
  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == MapNotify && e.xmap.event == DefaultRootWindow(d) && !e.xmap.override_redirect) {
      fin = maintenant();
      break;
    }
  }
  kill(enfant, SIGKILL);
  waitpid(enfant, NULL, 0);
  printf("%.2f\n", fin - début);
  XCloseDisplay(d);
  return 0;
}
