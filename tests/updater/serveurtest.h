#pragma once

// A small HTTP/1.1 server on 127.0.0.1, run by the test itself in the same
// thread: the client's local event loop serves its sockets.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

namespace qllmaj::test {

class ServeurTest
{
public:
    struct Route
    {
        int statut = 200;
        QByteArray corps;
        bool longueur = true;            // sends Content-Length
        qint64 longueurAnnoncee = -1;    // a Content-Length other than the body's
        qint64 coupeApres = -1;          // closes the connection after this many bytes of body
        bool bloque = false;             // sends half the body, then nothing more
        QByteArray location;             // for redirects
        bool gzip = false;               // compresses the body when the client accepts gzip
    };

    ServeurTest();
    ~ServeurTest();
    bool ecoute() const { return m_serveur.isListening(); }
    QString url(const QString &chemin) const;

    QMap<QString, Route> routes;
    QList<QByteArray> requetes;  // the heads received

private:
    void repond(QTcpSocket *socket, const QByteArray &tete);

    QTcpServer m_serveur;
    QList<QPointer<QTcpSocket>> m_bloquees;
};

}  // namespace qllmaj::test
