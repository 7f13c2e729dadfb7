#pragma once

#include "modeles/apercuclasse.h"
#include "modeles/dialogues.h"
#include "plateforme/plateforme.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The class overview's table as a spreadsheet file (CSV), and its export
// through the save dialog.
namespace quill {

// A field of the CSV file: quoted when it holds ";", a double quote, a line
// break or blanks at its ends; a text that a spreadsheet would take for a
// formula ("=", "+", "-", "@" first) is kept as text with a leading "'".
QString ChampCsv(const QString &texte, bool estTexte = true);

// The table as a spreadsheet opens it: UTF-8 with a byte-order mark, ";"
// between fields, CR LF, fields quoted when they need it.
QByteArray CsvApercu(const ApercuClasse &apercu);

// The export of the table, through the save dialog.
class ExportApercu
{
public:
    ExportApercu(Messages &messages, DialoguesFichiers &fichiers) : m_messages(messages), m_fichiers(fichiers) {}

    // Asks where to save (`nomPropose` first), adds ".csv" to a name without
    // it, writes atomically. A French message when it cannot be written.
    // The path written, nothing when cancelled or failed.
    std::optional<QString> Exporte(const ApercuClasse &apercu, const QString &nomPropose);

private:
    Messages &m_messages;
    DialoguesFichiers &m_fichiers;
};

}  // namespace quill
