/*
 * Serves canned HTTP answers from the routes map on a loopback port chosen by the system. Each
 * accepted socket collects bytes until a blank line ends the request head. repond then records the
 * head in requetes, looks up the path, and writes the status, optional Content-Encoding,
 * Content-Length and Location, then a body that may be compressed, cut short or half-sent. Routes
 * must be filled before the client asks, and stalled sockets are kept until the destructor aborts
 * them.
 */
#include "serveurtest.h"

#include <QHostAddress>

namespace qllmaj::test {

namespace {
// Bitwise CRC-32 of the uncompressed body, which the gzip trailer carries before the length; the
// mask 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the constant is
// XORed in only in that case.
quint32 crc32(const QByteArray &octets)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : octets) {
        crc ^= static_cast<quint8>(c);
        for (int i = 0; i < 8; ++i)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void ajouteLittleEndian(QByteArray &octets, quint32 valeur)
{
    for (int i = 0; i < 4; ++i)
        octets += static_cast<char>((valeur >> (8 * i)) & 0xFF);
}

// The gzip form of the body: qCompress gives a zlib stream after a 4-byte
// length; its deflate data, between the 2-byte header and the Adler-32, goes
// into the gzip frame.
QByteArray gzip(const QByteArray &corps)
{
    const QByteArray zlib = qCompress(corps, 9);
    QByteArray octets("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
    // For a qCompress output of 120 bytes this keeps the 110 bytes from offset 6, dropping the
    // 4-byte length and 2-byte header in front and the 4-byte Adler-32 at the end.
    octets += zlib.mid(6, zlib.size() - 10);
    ajouteLittleEndian(octets, crc32(corps));
    ajouteLittleEndian(octets, static_cast<quint32>(corps.size()));
    return octets;
}
// Returns the trimmed, lowercased value of the first header whose name equals nom, which callers
// pass in lowercase; lines are split on LF only, so trimmed also removes the trailing CR, and no
// match gives an empty array.
QByteArray valeurEntete(const QByteArray &tete, const QByteArray &nom)
{
    for (const QByteArray &ligne : tete.split('\n')) {
        const qsizetype deuxPoints = ligne.indexOf(':');
        if (deuxPoints > 0 && ligne.left(deuxPoints).trimmed().toLower() == nom)
            return ligne.mid(deuxPoints + 1).trimmed().toLower();
    }
    return {};
}
}  // namespace

ServeurTest::ServeurTest()
{
    // One newConnection signal may stand for several clients, so the loop drains every pending
    // socket.
    QObject::connect(&m_serveur, &QTcpServer::newConnection, &m_serveur, [this] {
        while (QTcpSocket *socket = m_serveur.nextPendingConnection()) {
            // Per-socket buffer for the request head, shared by both lambdas and freed when the
            // client disconnects.
            auto *recu = new QByteArray;
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, recu] {
                delete recu;
                socket->deleteLater();
            });
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, recu] {
                *recu += socket->readAll();
                // Only the head is used: anything received after the blank line in the same read,
                // such as a request body or a second request, is cleared with it.
                const qsizetype fin = recu->indexOf("\r\n\r\n");
                if (fin >= 0) {
                    const QByteArray tete = recu->left(fin);
                    recu->clear();
                    repond(socket, tete);
                }
            });
        }
    });
    // Port 0 lets the system pick a free port; url reads it back with serverPort, and ecoute tells
    // whether listening succeeded.
    m_serveur.listen(QHostAddress::LocalHost, 0);
}

ServeurTest::~ServeurTest()
{
    // A QPointer is null once its socket was deleted after the client disconnected; the others are
    // aborted so no stalled connection outlives the server.
    for (const QPointer<QTcpSocket> &socket : std::as_const(m_bloquees))
        if (socket)
            socket->abort();
    m_serveur.close();
}

QString ServeurTest::url(const QString &chemin) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_serveur.serverPort()).arg(chemin);
}

void ServeurTest::repond(QTcpSocket *socket, const QByteArray &tete)
{
    requetes << tete;
    // The path is the second word of the request line, e.g. "GET /a HTTP/1.1" gives "/a"; a path
    // with no route gets a 404.
    const QList<QByteArray> premiere = tete.left(tete.indexOf("\r\n")).split(' ');
    const QString chemin = premiere.size() >= 2 ? QString::fromLatin1(premiere[1]) : QString();
    Route route;
    if (routes.contains(chemin)) {
        // The route is copied, so compressing the body below changes only this answer, not the
        // stored route.
        route = routes.value(chemin);
    } else {
        route.statut = 404;
        route.corps = "introuvable";
    }

    QByteArray reponse = "HTTP/1.1 " + QByteArray::number(route.statut) + " X\r\n";
    // The body is compressed only when the route asks for it and the request's Accept-Encoding
    // names gzip; a client that sends identity gets the plain body.
    if (route.gzip && valeurEntete(tete, "accept-encoding").contains("gzip")) {
        route.corps = gzip(route.corps);
        reponse += "Content-Encoding: gzip\r\n";
    }
    // The length is taken after compression, so it counts the gzip bytes unless longueurAnnoncee
    // replaces it.
    if (route.longueur)
        reponse += "Content-Length: "
            + QByteArray::number(route.longueurAnnoncee >= 0 ? route.longueurAnnoncee : route.corps.size())
            + "\r\n";
    if (!route.location.isEmpty())
        reponse += "Location: " + route.location + "\r\n";
    reponse += "Connection: close\r\n\r\n";

    // A stalled answer sends the head and half the body, e.g. 500 of 1000 bytes, then neither
    // writes nor closes, so the client can only end by its own timeout.
    if (route.bloque) {
        socket->write(reponse + route.corps.left(route.corps.size() / 2));
        m_bloquees << socket;
        return;
    }
    // With coupeApres the announced length stays full while fewer bytes go out: a 5000-byte body
    // with coupeApres 1000 announces 5000, sends 1000 and closes.
    socket->write(reponse + (route.coupeApres >= 0 ? route.corps.left(route.coupeApres) : route.corps));
    socket->disconnectFromHost();
}

}  // namespace qllmaj::test
