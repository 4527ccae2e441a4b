// A 4 MiB page (the answer's bound) downloaded from a local server: through
// Inet, from the event loop as the quote screens ask for it, against a plain
// libcurl download of the same page, with the same read size, into a buffer
// reserved at its size, in interleaved pairs.
// The server answers from a thread of its own, the same bytes to both.
//
//   bench_telechargement [pairs]
#include "bench/paires.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/http.h"

namespace {

// Each connection gets the whole answer, then is closed.
class Serveur {
 public:
  // The answer is built once, headers and body in one buffer, so serving costs both clients the
  // same. The socket already listens when the constructor returns: a client that connects before
  // the thread reaches accept waits in the queue.
  explicit Serveur(const QByteArray &corps)
      : m_réponse("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(corps.size()) +
                  "\r\nConnection: close\r\n\r\n" + corps) {
    m_écoute = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    // Port 0 lets the system pick a free port; getsockname reads back which one, for adresse().
    if (bind(m_écoute, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || listen(m_écoute, 8) != 0 ||
        getsockname(m_écoute, reinterpret_cast<sockaddr *>(&a), &n) != 0) {
      std::perror("serveur");
      std::exit(1);
    }
    m_port = ntohs(a.sin_port);
    m_fil = std::thread([this] { servir(); });
  }
  ~Serveur() {
    // Wakes the accept that blocks the thread, which then returns. The descriptor is closed only
    // after the join, so the thread never uses a closed one.
    shutdown(m_écoute, SHUT_RDWR);
    m_fil.join();
    close(m_écoute);
  }
  QByteArray adresse() const { return "http://127.0.0.1:" + QByteArray::number(m_port) + "/page"; }

 private:
  void servir() {
    for (;;) {
      const int c = accept(m_écoute, nullptr, nullptr);
      if (c < 0) return;
      std::string reçu;
      char tampon[4096];
      // The blank line ending the request may be split between two reads, so the search covers all
      // the text received so far.
      while (reçu.find("\r\n\r\n") == std::string::npos) {
        const ssize_t lu = read(c, tampon, sizeof tampon);
        if (lu <= 0) break;
        reçu.append(tampon, size_t(lu));
      }
      for (qsizetype envoyé = 0; envoyé < m_réponse.size();) {
        // write may take only part of the answer; the loop resumes from what was sent.
        const ssize_t n = write(c, m_réponse.constData() + envoyé, size_t(m_réponse.size() - envoyé));
        if (n <= 0) break;
        envoyé += n;
      }
      // Ends the sending side, then reads until the client closes: closing with unread bytes could
      // reset the connection and lose the end of the page. Connections are served one by one, so a
      // client that stays open holds up the next.
      shutdown(c, SHUT_WR);
      while (read(c, tampon, sizeof tampon) > 0) {
      }
      close(c);
    }
  }
  QByteArray m_réponse;
  int m_écoute = -1;
  quint16 m_port = 0;
  std::thread m_fil;
};

// libcurl aborts the transfer if the count returned differs from the bytes it handed over.
size_t ajouter(char *octets, size_t taille, size_t n, void *tampon) {
  static_cast<QByteArray *>(tampon)->append(octets, qsizetype(taille * n));
  return taille * n;
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const int paires = argc > 1 ? std::atoi(argv[1]) : 21;
  QByteArray corps;
  corps.reserve(Inet::TailleMaximale);
  while (corps.size() < Inet::TailleMaximale) corps += "<tr><td>15/03/07</td><td>12,50</td></tr>\r\n";
  // The last row overshoots: 99865 rows of 42 bytes make 4194330, cut by 26 to 4194304.
  corps.truncate(Inet::TailleMaximale);
  Serveur serveur(corps);
  const QByteArray adresse = serveur.adresse();

  const auto parInet = [&] {
    Inet inet;
    QEventLoop boucle;
    QObject::connect(&inet, &Inet::terminee, &boucle, &QEventLoop::quit);
    const double t = chronométrer([&] {
      inet.Execute(adresse);
      boucle.exec();
    });
    // Checked outside the timed part, so a failed or short download stops the run instead of
    // counting as a fast one.
    if (inet.Page() != corps) {
      std::fprintf(stderr, "Inet: %lld bytes, not the page\n", static_cast<long long>(inet.Page().size()));
      std::exit(1);
    }
    return t;
  };
  const auto parCurl = [&] {
    QByteArray page;
    page.reserve(corps.size());
    CURL *e = curl_easy_init();
    curl_easy_setopt(e, CURLOPT_URL, adresse.constData());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &ajouter);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &page);
    // The option is read as a long, hence the L.
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, 256L * 1024);
    const double t = chronométrer([&] { curl_easy_perform(e); });
    curl_easy_cleanup(e);
    if (page != corps) {
      std::fprintf(stderr, "libcurl: %lld bytes, not the page\n", static_cast<long long>(page.size()));
      std::exit(1);
    }
    return t;
  };
  // 21 pairs make 22 downloads a side, counting the warm-up.
  const MesurePaires m = mesurerPaires(paires, parInet, parCurl);
  afficherPaires("4 MiB page through Inet, against libcurl into a buffer of its size", m, 3.0);
  return 0;
}
