#pragma once

#include "updater/core/interfaces.h"

#include <QPointer>
#include <QWidget>

namespace qllmaj {

// Message boxes with QMessageBox, over the window when there is one, raised
// and activated; every text is shown as plain text.
class BoitesQt : public Boites
{
public:
    explicit BoitesQt(QWidget *parent = nullptr) : m_parent(parent) {}
    void definitParent(QWidget *parent) { m_parent = parent; }

    void information(const QString &texte) override;
    void erreur(const QString &texte) override;
    bool question(const QString &texte) override;

private:
    QPointer<QWidget> m_parent;
};

}  // namespace qllmaj
