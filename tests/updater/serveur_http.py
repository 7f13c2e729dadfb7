#!/usr/bin/env python3
"""An HTTP/1.1 server with keep-alive on 127.0.0.1 for QLL-Maj's tests, in a
process of its own, as a school's server or proxy answers. Prints its port on
the first line, then serves until its standard input closes.

  /fichier/N        N bytes (a..z repeated), with their length
  /redirige/N       301 to the absolute address of /fichier/N, with a small body
  /portail/N        302 as a captive portal sends, with an HTML body
  /boucle           302 to itself
  /gzip/N           /fichier/N compressed, with Content-Encoding: gzip whatever was asked
  /enorme           announces 2 GB and sends zeros until the client leaves
  /envoye           how many bytes of /enorme's body were sent so far
  anything asked through the server as a proxy (GET http://...): 407
"""
import gzip
import http.server
import socketserver
import sys
import threading

envoye = 0
verrou = threading.Lock()


def contenu(n):
    motif = bytes(range(ord("a"), ord("z") + 1))
    return (motif * (n // 26 + 1))[:n]


class Gestionnaire(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    def log_message(self, *args):
        pass

    def envoie(self, statut, corps, entetes=()):
        self.send_response(statut)
        for nom, valeur in entetes:
            self.send_header(nom, valeur)
        self.send_header("Content-Length", str(len(corps)))
        self.end_headers()
        self.wfile.write(corps)

    def do_GET(self):
        global envoye
        chemin = self.path
        if chemin.startswith("http://"):
            self.envoie(407, b"identification requise",
                        [("Proxy-Authenticate", 'Basic realm="ecole"')])
            return
        hote = "http://127.0.0.1:%d" % self.server.server_address[1]
        parties = chemin.strip("/").split("/")
        n = int(parties[1]) if len(parties) > 1 and parties[1].isdigit() else 0
        if parties[0] == "fichier":
            self.envoie(200, contenu(n))
        elif parties[0] == "redirige":
            self.envoie(301, b"<html><body>Moved to <a href=\"/fichier/%d\">here</a>.</body></html>\n" % n,
                        [("Location", "%s/fichier/%d" % (hote, n))])
        elif parties[0] == "portail":
            self.envoie(302, b"<html><head><title>Portail</title></head><body>Identifiez-vous.</body></html>" * 3,
                        [("Location", "/fichier/%d" % n), ("Content-Type", "text/html")])
        elif parties[0] == "boucle":
            self.envoie(302, b"encore", [("Location", "/boucle")])
        elif parties[0] == "gzip":
            self.envoie(200, gzip.compress(contenu(n)), [("Content-Encoding", "gzip")])
        elif parties[0] == "envoye":
            with verrou:
                self.envoie(200, str(envoye).encode())
        elif parties[0] == "enorme":
            self.send_response(200)
            self.send_header("Content-Length", str(2 * 1024 ** 3))
            self.end_headers()
            bloc = bytes(256 * 1024)
            try:
                while True:
                    self.wfile.write(bloc)
                    with verrou:
                        envoye += len(bloc)
            except OSError:
                self.close_connection = True
        else:
            self.envoie(404, b"introuvable")


class Serveur(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def main():
    serveur = Serveur(("127.0.0.1", 0), Gestionnaire)
    print(serveur.server_address[1], flush=True)
    threading.Thread(target=serveur.serve_forever, daemon=True).start()
    sys.stdin.read()
    serveur.shutdown()


if __name__ == "__main__":
    main()
