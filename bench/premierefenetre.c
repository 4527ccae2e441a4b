/* Milliseconds from starting a program to the first top-level window it
   maps on the display $DISPLAY; the program is then ended. Given -e first,
   prints too the milliseconds from that map to the first screen painted in
   the window: its bottom left corner painted in the area's blue while most
   of a line across its middle is not.
   premierefenetre [-e] program [arguments...] */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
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

/* The area's background, 0x0040C0. */
static int fond(unsigned long p) { return (p & 0xFFFFFF) == 0x0040C0; }

/* True once the window shows a screen over the painted area. */
static int écranPeint(Display *d, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable || a.width < 8 || a.height < 8) return 0;
  XImage *coin = XGetImage(d, w, 4, a.height - 4, 1, 1, AllPlanes, ZPixmap);
  if (!coin) return 0;
  const int bleu = fond(XGetPixel(coin, 0, 0));
  XDestroyImage(coin);
  if (!bleu) return 0;
  const int l = a.width / 2;
  XImage *ligne = XGetImage(d, w, a.width / 4, a.height / 2, (unsigned)l, 1, AllPlanes, ZPixmap);
  if (!ligne) return 0;
  int autres = 0;
  for (int x = 0; x < l; ++x)
    if (!fond(XGetPixel(ligne, x, 0))) ++autres;
  XDestroyImage(ligne);
  return autres * 2 > l;
}

int main(int argc, char **argv) {
  int écran = 0;
  if (argc > 1 && argv[1][0] == '-' && argv[1][1] == 'e') {
    écran = 1;
    ++argv;
    --argc;
  }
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
  double fin = -1, peint = -1;
  Window fenêtre = 0;
  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == MapNotify && e.xmap.event == DefaultRootWindow(d) && !e.xmap.override_redirect) {
      fin = maintenant();
      fenêtre = e.xmap.window;
      break;
    }
  }
  if (écran) {
    while (maintenant() - fin < 5000) {
      if (écranPeint(d, fenêtre)) {
        peint = maintenant();
        break;
      }
      struct timespec pause = {0, 1000000};
      nanosleep(&pause, NULL);
    }
  }
  kill(enfant, SIGKILL);
  waitpid(enfant, NULL, 0);
  if (écran)
    printf("%.2f %.2f\n", fin - début, peint < 0 ? -1.0 : peint - fin);
  else
    printf("%.2f\n", fin - début);
  XCloseDisplay(d);
  return 0;
}
