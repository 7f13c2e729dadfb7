#include "serveurtest.h"

#include <QHostAddress>

namespace qllmaj::test {

ServeurTest::ServeurTest()
{
    QObject::connect(&m_serveur, &QTcpServer::newConnection, &m_serveur, [this] {
        while (QTcpSocket *socket = m_serveur.nextPendingConnection()) {
            auto *recu = new QByteArray;
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, recu] {
                delete recu;
                socket->deleteLater();
            });
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, recu] {
                *recu += socket->readAll();
                const qsizetype fin = recu->indexOf("\r\n\r\n");
                if (fin >= 0) {
                    const QByteArray tete = recu->left(fin);
                    recu->clear();
                    repond(socket, tete);
                }
            });
        }
    });
    m_serveur.listen(QHostAddress::LocalHost, 0);
}

ServeurTest::~ServeurTest()
{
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
    const QList<QByteArray> premiere = tete.left(tete.indexOf("\r\n")).split(' ');
    const QString chemin = premiere.size() >= 2 ? QString::fromLatin1(premiere[1]) : QString();
    Route route;
    if (routes.contains(chemin)) {
        route = routes.value(chemin);
    } else {
        route.statut = 404;
        route.corps = "introuvable";
    }

    QByteArray reponse = "HTTP/1.1 " + QByteArray::number(route.statut) + " X\r\n";
    if (route.longueur)
        reponse += "Content-Length: "
            + QByteArray::number(route.longueurAnnoncee >= 0 ? route.longueurAnnoncee : route.corps.size())
            + "\r\n";
    if (!route.location.isEmpty())
        reponse += "Location: " + route.location + "\r\n";
    reponse += "Connection: close\r\n\r\n";

    if (route.bloque) {
        socket->write(reponse + route.corps.left(route.corps.size() / 2));
        m_bloquees << socket;
        return;
    }
    socket->write(reponse + (route.coupeApres >= 0 ? route.corps.left(route.coupeApres) : route.corps));
    socket->disconnectFromHost();
}

}  // namespace qllmaj::test
