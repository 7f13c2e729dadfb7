#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <utility>

// Windows that exist, for the code that opens them, from the start of the
// program, but are built at their first opening: a hidden window costs the
// pupil nothing until someone asks for it. Once built, a window is kept, and
// its controls keep their states from one opening to the next.
namespace quill {

template <class Fenetre>
class Differee
{
public:
    // Makes the window, usually as a child of the main window.
    using Fabrique = std::function<std::unique_ptr<Fenetre>()>;

    explicit Differee(Fabrique fabrique) : m_fabrique(std::move(fabrique)) {}
    ~Differee() { delete m_fenetre.data(); }  // unless it went with its parent
    Differee(const Differee &) = delete;
    Differee &operator=(const Differee &) = delete;

    // The window, built at the first call.
    Fenetre &fenetre()
    {
        if (!m_fenetre)
            m_fenetre = m_fabrique().release();
        return *m_fenetre;
    }
    // The window, or null while nobody has opened it.
    Fenetre *existante() const { return m_fenetre.data(); }

private:
    Fabrique m_fabrique;
    QPointer<Fenetre> m_fenetre;
};

// A window reached through an interface whose Ouvre() opens it (the start
// window, the report window, the settings dialog, the quit dialog).
template <class Interface, class Fenetre>
class OuvertureDifferee final : public Interface, public Differee<Fenetre>
{
public:
    using Differee<Fenetre>::Differee;
    auto Ouvre() -> decltype(std::declval<Fenetre &>().Ouvre()) override { return this->fenetre().Ouvre(); }
};

// A dialog that a button opens modally and that asks nothing of its caller
// (the help document, the keyboard chart).
class FenetreModale
{
public:
    virtual ~FenetreModale() = default;
    virtual void Ouvre() = 0;
};

class DialogueDiffere final : public FenetreModale, public Differee<QDialog>
{
public:
    using Differee<QDialog>::Differee;
    void Ouvre() override { fenetre().exec(); }
};

}  // namespace quill
