// The two stored settings on real INI files: every test has a configuration
// directory of its own (XDG_CONFIG_HOME in its temporary directory), and each
// run of the program is a fresh in-memory window on the QSettings store, as a
// new process would be.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/qt/qt_settings_store.h"
#include "records/signatures.h"
#include "tests/unit/banc.h"
#include "window/controles.h"

namespace trivole::test {
namespace {

using namespace ctl;

const std::string seance = octets({"====   ====   Séance de TRIVOLE   ===   ==="});

// A store whose configuration directory is `dossier`, as the environment says.
std::unique_ptr<QtSettingsStore> magasin_dans(const std::filesystem::path& dossier) {
    setenv("XDG_CONFIG_HOME", dossier.c_str(), 1);
    return std::make_unique<QtSettingsStore>();
}

// One run of the program: its own system and window, the settings store of the test.
struct Execution {
    explicit Execution(SettingsStore& reglages) {
        systeme.settings = &reglages;
        seance.demarrer();
    }
    void fin_du_coup() { seance.finir_le_coup(); }
    void depart() {
        ui.click(BoutonDepart);
        fin_du_coup();
    }
    bool refusee() const { return systeme.program_ended(); }

    ServicesMemoire systeme;
    Seance seance{systeme};
    Fenetre& ui = seance.fenetre;
    Jeu& jeu = seance.jeu;
};

class Reglages : public ::testing::Test {
protected:
    Reglages() : magasin(magasin_dans(dossier.chemin() / "config")) {}

    std::unique_ptr<Execution> lancer() { return std::make_unique<Execution>(*magasin); }

    std::filesystem::path chemin(std::string_view application = "trivole") const {
        return magasin->file(application).toStdString();
    }
    std::string fichier(std::string_view application = "trivole") const {
        return lire_fichier(chemin(application));
    }
    void ecrire(std::string_view contenu, std::string_view application = "trivole") const {
        std::filesystem::create_directories(chemin(application).parent_path());
        std::ofstream(chemin(application), std::ios::binary) << contenu;
    }
    std::string stocke(const char* cle) const { return magasin->read("trivole", "config", cle, "<absent>"); }
    bool rapport_existe() const { return std::filesystem::exists(dossier.chemin() / "RAPPORT.TXT"); }

    DossierTemporaire dossier;
    std::unique_ptr<QtSettingsStore> magasin;
};

TEST(Signature, ChaqueReglageNePasseQueSonPropreTest) {
    struct Cas {
        std::string_view reste;
        bool niveau, qui;
    };
    for (const Cas& c :
         {Cas{signature_niveau.chiffres, true, false}, Cas{signature_qui.chiffres, false, true},
          Cas{"", false, false},          // an empty rest reads 0
          Cas{"4713539", false, false},   // one digit off
          Cas{"4713538 ", false, false},  // not all digits
          Cas{"28322x", false, false}}) {
        EXPECT_EQ(signature_valide(c.reste, signature_niveau), c.niveau) << c.reste;
        EXPECT_EQ(signature_valide(c.reste, signature_qui), c.qui) << c.reste;
    }
}

TEST_F(Reglages, LeFichierEstDansLeDossierDeConfigurationDeLUtilisateur) {
    EXPECT_EQ(chemin(), dossier.chemin() / "config" / "trivole" / "trivole.ini");
    // Another XDG_CONFIG_HOME moves it.
    EXPECT_EQ(magasin_dans(dossier.chemin() / "ailleurs")->file("trivole").toStdString(),
              (dossier.chemin() / "ailleurs" / "trivole" / "trivole.ini").string());
    // A relative one, or none, counts for nothing: ~/.config.
    const std::string maison = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    setenv("HOME", dossier.chemin().c_str(), 1);
    const auto par_defaut = dossier.chemin() / ".config" / "trivole" / "trivole.ini";
    for (const char* xdg : {"config", "./config", ""}) {
        EXPECT_EQ(magasin_dans(xdg)->file("trivole").toStdString(), par_defaut.string()) << xdg;
    }
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(QtSettingsStore().file("trivole").toStdString(), par_defaut.string());
    setenv("HOME", maison.c_str(), 1);
}

TEST_F(Reglages, PremiereExecutionPuisLaSuivante) {
    auto a = lancer();
    EXPECT_FALSE(a->refusee());
    EXPECT_TRUE(a->systeme.boxes.empty());
    EXPECT_EQ(a->jeu.niveau, 0);
    EXPECT_EQ(a->ui.text(Niveau), "0");
    EXPECT_EQ(a->ui.value(ScrollNiveau), 0);
    EXPECT_EQ(a->jeu.reglage_niveau, "0");
    EXPECT_EQ(a->jeu.reglage_qui, "0");
    EXPECT_FALSE(std::filesystem::exists(chemin()));  // reading writes nothing
    a->depart();                                      // the computer starts the first game
    EXPECT_EQ(a->jeu.qui, 1);
    EXPECT_EQ(a->jeu.plateau.place_pion[9], 0);
    a->systeme.close_window();
    EXPECT_EQ(stocke("niveau"), "04713538");
    EXPECT_EQ(stocke("qui"), "1283224");
    EXPECT_EQ(fichier(), "[Config]\nNiveau=04713538\nQui=1283224\n");

    // The next start tests both strings, and the person starts.
    auto b = lancer();
    EXPECT_FALSE(b->refusee());
    EXPECT_TRUE(b->systeme.boxes.empty());
    EXPECT_EQ(b->jeu.qui, 1);
    EXPECT_EQ(lire_fichier("RAPPORT.TXT"), seance);
    b->depart();
    EXPECT_EQ(b->jeu.qui, 0);
    EXPECT_EQ(b->jeu.etat, 11);
    EXPECT_EQ(b->jeu.plateau.rouges_restants, 9);
    EXPECT_EQ(b->jeu.plateau.place_pion[9], AUCUN);  // no red piece was placed
}

// Stored strings whose rest fails its test: the box, then the end, before the
// report and without a save.
TEST_F(Reglages, UneSignatureRefuseeArreteLeProgrammeSansRienEcrire) {
    struct Cas {
        const char* fichier;
        const char* titre;
    };
    const Cas cas[] = {
        {"[Config]\nNiveau=24713538\n", "4.70786516853933"},               // starter missing
        {"[Config]\nNiveau=24713538\nQui=1\n", "4.70786516853933"},        // starter of one character
        {"[Config]\nNiveau=24713538\nQui=0283225\n", "3187.01123595506"},  // starter digits wrong
        {"[Config]\nNiveau=24713539\nQui=0283224\n", "48611.0103092784"},  // level digits wrong
        {"[Config]\nNiveau=24713441\nQui=0283224\n", "48610"},             // a whole quotient, not the one
        {"[Config]\nNiveau=24713539\nQui=0\n", "48611.0103092784"},        // the level is tested first
    };
    bool rapport_ancien = false;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier);
        magasin = magasin_dans(dossier.chemin() / ("config-" + std::to_string(&c - cas)));
        ecrire(c.fichier);
        // Every other case has a report from an earlier run: it must stay as it was.
        rapport_ancien = !rapport_ancien;
        std::filesystem::remove("RAPPORT.TXT");
        if (rapport_ancien) std::ofstream("RAPPORT.TXT", std::ios::binary) << "ancien";

        auto e = lancer();
        ASSERT_EQ(e->systeme.boxes.size(), 1u);
        EXPECT_EQ(e->systeme.boxes[0].text, "Mauvaise signature");
        EXPECT_EQ(e->systeme.boxes[0].title, c.titre);
        EXPECT_TRUE(e->refusee());
        if (rapport_ancien) {
            EXPECT_EQ(lire_fichier("RAPPORT.TXT"), "ancien");
        } else {
            EXPECT_FALSE(rapport_existe());
        }
        e->jeu.Form_Unload();  // should a close come after all, nothing is saved
        EXPECT_EQ(fichier(), c.fichier);
    }
}

TEST_F(Reglages, UnStarterFauxPasseCetteFoisSiLeNiveauNAQuUnCaractere) {
    ecrire("[Config]\nNiveau=2\nQui=0999999\n");
    auto a = lancer();
    EXPECT_FALSE(a->refusee());
    EXPECT_EQ(a->jeu.niveau, 2);
    EXPECT_EQ(a->ui.text(Niveau), "2");
    a->systeme.close_window();
    EXPECT_EQ(stocke("niveau"), "24713538");
    EXPECT_EQ(stocke("qui"), "0999999");  // saved as it was

    std::ofstream("RAPPORT.TXT", std::ios::binary) << "ancien";
    auto b = lancer();
    ASSERT_EQ(b->systeme.boxes.size(), 1u);
    EXPECT_EQ(b->systeme.boxes[0].text, "Mauvaise signature");
    EXPECT_EQ(b->systeme.boxes[0].title, "11240.6516853933");
    EXPECT_TRUE(b->refusee());
    EXPECT_EQ(lire_fichier("RAPPORT.TXT"), "ancien");
}

TEST_F(Reglages, UnNiveauNEstStockeQuAuDepartQuiSuitSonChoix) {
    ecrire("[Config]\nNiveau=14713538\nQui=1283224\n");
    auto a = lancer();
    EXPECT_EQ(a->jeu.niveau, 1);
    EXPECT_EQ(a->ui.value(ScrollNiveau), 1);
    a->ui.scroll_to(3);
    EXPECT_EQ(a->jeu.niveau, 3);
    EXPECT_EQ(a->ui.text(Niveau), "3");
    EXPECT_EQ(a->jeu.reglage_niveau, "14713538");  // not yet
    a->depart();
    EXPECT_EQ(a->jeu.reglage_niveau, "34713538");
    // The game ends (as a blocked side's end does it); the level may change again.
    a->jeu.fin_de_partie();
    a->ui.set_visible(ScrollNiveau, true);
    a->ui.scroll_to(1);
    EXPECT_EQ(a->jeu.niveau, 1);
    EXPECT_EQ(a->ui.text(Niveau), "1");
    a->systeme.close_window();
    EXPECT_EQ(stocke("niveau"), "34713538");

    auto b = lancer();
    EXPECT_FALSE(b->refusee());
    EXPECT_EQ(b->jeu.niveau, 3);
    EXPECT_EQ(b->ui.text(Niveau), "3");
    EXPECT_EQ(b->ui.value(ScrollNiveau), 3);
}

TEST_F(Reglages, DeuxPartiesStockentLeStarterDeLaSeconde) {
    auto a = lancer();
    a->depart();
    EXPECT_EQ(a->jeu.plateau.place_pion[9], 0);  // the computer started the first
    a->depart();
    EXPECT_EQ(a->jeu.qui, 0);
    EXPECT_EQ(a->jeu.etat, 11);  // the person starts the second
    a->systeme.close_window();
    EXPECT_EQ(stocke("qui"), "0283224");

    auto b = lancer();
    b->depart();
    EXPECT_EQ(b->jeu.qui, 1);  // the other side starts the next run's first game
    EXPECT_EQ(b->jeu.plateau.place_pion[9], 0);
}

// Entries the program never writes. The first character is the program's
// own: a damaged one is repaired. The rest is the signature's: anything but
// its digits is refused.
TEST_F(Reglages, FichiersAbimes) {
    struct Cas {
        std::string fichier;
        const char* titre;                       // the refusal's title, or null when the start goes on
        int niveau, qui;                         // read at start
        const char *niveau_stocke, *qui_stocke;  // after one Départ and the close
    };
    const std::string longs_chiffres(5000, '7');
    const Cas cas[] = {
        {"[config]\nniveau=5\n", nullptr, 0, 0, "04713538", "1283224"},
        {"[config]\nniveau=94713538\nqui=1283224\n", nullptr, 0, 1, "04713538", "0283224"},
        {"[config]\nniveau=x\n", nullptr, 0, 0, "04713538", "1283224"},
        {"[config]\nniveau=x4713538\nqui=0283224\n", nullptr, 0, 0, "04713538", "1283224"},
        {"[config]\nqui=2\n", nullptr, 0, 0, "04713538", "1283224"},
        {"[config]\nniveau=14713538\nqui=2283224\n", nullptr, 1, 0, "14713538", "1283224"},
        {"[config]\nniveau=14713538\nqui=x283224\n", nullptr, 1, 0, "14713538", "1283224"},
        {"[config]\nniveau=\nqui=\n", nullptr, 0, 0, "04713538", "1283224"},
        {"[config]\nniveau=14713538\nqui=\n", "4.70786516853933", 1, 0, nullptr, nullptr},
        {"[config]\nniveau=1" + longs_chiffres + "\nqui=0283224\n", "inf", 1, 0, nullptr, nullptr},
        {"[config]\nniveau=1" + std::string(5000, 'z') + "\n", "nan", 1, 0, nullptr, nullptr},
        // Bytes that are not UTF-8 read as replacement characters, one each.
        {"[config]\nniveau=\xff\n", nullptr, 0, 0, "04713538", "1283224"},
        {"[config]\nniveau=\xe9"
         "4713538\nqui=1283224\n",
         nullptr, 0, 1, "04713538", "0283224"},
        {"[config]\nniveau=\xff\xfe\n", "nan", 0, 0, nullptr, nullptr},
        // A list, a value QSettings cannot decode, raw bytes.
        {"[config]\nniveau=3, 4713538\n", "nan", 3, 0, nullptr, nullptr},
        {"[config]\nniveau=34713538\nqui=1,283224\n", "nan", 3, 1, nullptr, nullptr},
        {"[config]\nniveau=@Variant(xyz)\n", nullptr, 0, 0, "04713538", "1283224"},
        {"[config]\nniveau=@ByteArray(24713538)\nqui=0283224\n", nullptr, 2, 0, "24713538", "1283224"},
        // Not an INI file at all.
        {std::string("\x01\x02\xff\xfe\0\n", 6), nullptr, 0, 0, "04713538", "1283224"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier.substr(0, 60));
        magasin = magasin_dans(dossier.chemin() / ("config-" + std::to_string(&c - cas)));
        ecrire(c.fichier);
        std::filesystem::remove("RAPPORT.TXT");
        auto e = lancer();
        EXPECT_EQ(e->jeu.niveau, c.niveau);
        EXPECT_EQ(e->ui.text(Niveau), std::to_string(c.niveau));
        EXPECT_EQ(e->ui.value(ScrollNiveau), c.niveau);
        EXPECT_EQ(e->jeu.qui, c.qui);
        if (c.titre != nullptr) {
            ASSERT_EQ(e->systeme.boxes.size(), 1u);
            EXPECT_EQ(e->systeme.boxes[0].text, "Mauvaise signature");
            EXPECT_EQ(e->systeme.boxes[0].title, c.titre);
            EXPECT_TRUE(e->refusee());
            EXPECT_FALSE(rapport_existe());
            e->systeme.close_window();
            EXPECT_EQ(fichier(), c.fichier);
            continue;
        }
        EXPECT_TRUE(e->systeme.boxes.empty());
        EXPECT_FALSE(e->refusee());
        EXPECT_EQ(lire_fichier("RAPPORT.TXT"), seance);
        e->depart();
        EXPECT_EQ(e->jeu.qui, 1 - c.qui);
        e->systeme.close_window();
        EXPECT_EQ(stocke("niveau"), c.niveau_stocke);
        EXPECT_EQ(stocke("qui"), c.qui_stocke);
        // What was saved passes the next start.
        auto suivante = lancer();
        EXPECT_FALSE(suivante->refusee());
        EXPECT_EQ(suivante->jeu.niveau, c.niveau);
    }
}

TEST_F(Reglages, UnFichierEcritALaMainAvecDAutresMajusculesEstLuEtReecritEnPlace) {
    ecrire("[CONFIG]\nNIVEAU=24713538\nqUI=0283224\n");
    auto e = lancer();
    EXPECT_FALSE(e->refusee());
    EXPECT_EQ(e->jeu.niveau, 2);
    e->depart();
    e->systeme.close_window();
    EXPECT_EQ(fichier(), "[CONFIG]\nNIVEAU=24713538\nqUI=1283224\n");
}

TEST_F(Reglages, LeMagasinIgnoreLaCasseDesNomsJusqueDansLeFichier) {
    QtSettingsStore& m = *magasin;
    EXPECT_EQ(m.read("trivole", "config", "niveau", "defaut"), "defaut");
    m.save("trivole", "Config", "Niveau", "1");
    EXPECT_EQ(m.read("trivole", "config", "niveau", "defaut"), "1");
    EXPECT_EQ(m.read("trivole", "CONFIG", "NIVEAU", "defaut"), "1");
    EXPECT_EQ(m.read("trivole", "config", "niveaux", "defaut"), "defaut");
    m.save("trivole", "CONFIG", "NIVEAU", "2");
    m.save("trivole", "config", "qui", "0");  // a new key joins the section as spelt in the file
    EXPECT_EQ(fichier(), "[Config]\nNiveau=2\nqui=0\n");

    // Two spellings written by hand collapse into the one that is read.
    ecrire("[Config]\nNiveau=1\n[config]\nniveau=3\nautre=x\n", "doublons");
    const std::string lu = m.read("doublons", "config", "niveau", "");
    EXPECT_TRUE(lu == "1" || lu == "3") << lu;
    m.save("doublons", "Config", "Niveau", "2");
    EXPECT_EQ(m.read("doublons", "config", "niveau", ""), "2");
    EXPECT_EQ(m.read("doublons", "CONFIG", "autre", ""), "x");
    const std::string texte = fichier("doublons");
    EXPECT_EQ(texte.find("iveau="), texte.rfind("iveau=")) << texte;
}

TEST_F(Reglages, UneValeurRevientTelleQuEnregistree) {
    for (const std::string valeur : {"04713538", "", " 1 ", "a, b", "@Variant(x)", "0\xfe", "é\"\\;#="}) {
        magasin->save("trivole", "Config", "Qui", valeur);
        EXPECT_EQ(stocke("qui"), valeur);
    }
}

// What else may stand where the settings file should be. The start takes the
// defaults and says why on standard error, once; the close saves nothing
// there and says why; neither waits. An alarm turns a wait without end into
// a failure.
TEST_F(Reglages, CeQuiNEstPasUnFichierDeReglagesNeRetientNiLeDebutNiLaFin) {
    struct Cas {
        const char* nom;
        std::function<void(const std::filesystem::path&)> poser;
        const char* lu;  // what standard error says at the start
    };
    // A file the game could have written, grown far beyond its size.
    const std::string enorme =
        "[Config]\nNiveau=34713538\nQui=0283224\n" + std::string(70 * 1024, ';') + "\n";
    const Cas cas[] = {
        {"une fifo", [](const auto& f) { ::mkfifo(f.c_str(), 0644); }, "n'est pas un fichier ordinaire"},
        {"un dossier", [](const auto& f) { std::filesystem::create_directory(f); },
         "n'est pas un fichier ordinaire"},
        {"un lien vers un périphérique",
         [](const std::filesystem::path& f) {
             // As root, a device node of the test's own, so that a store that
             // replaced it would replace nothing of the system's; where no
             // node can be made, a fifo stands in for it.
             std::filesystem::path peripherique = "/dev/zero";
             if (::geteuid() == 0) {
                 peripherique = f.parent_path().parent_path() / "peripherique";
                 if (::mknod(peripherique.c_str(), S_IFCHR | 0666, ::makedev(1, 5)) != 0) {
                     ::mkfifo(peripherique.c_str(), 0644);
                 }
             }
             std::filesystem::create_symlink(peripherique, f);
         },
         "n'est pas un fichier ordinaire"},
        {"un fichier bien trop grand", [&](const auto& f) { std::ofstream(f, std::ios::binary) << enorme; },
         "abîmé"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        magasin = magasin_dans(dossier.chemin() / ("config-" + std::to_string(&c - cas)));
        std::filesystem::create_directories(chemin().parent_path());
        c.poser(chemin());
        const auto genre = std::filesystem::symlink_status(chemin()).type();
        ::alarm(20);
        testing::internal::CaptureStderr();
        auto e = lancer();
        const std::string au_debut = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(e->refusee());
        EXPECT_TRUE(e->systeme.boxes.empty());
        EXPECT_EQ(e->jeu.niveau, 0);
        EXPECT_EQ(e->jeu.qui, 0);
        EXPECT_EQ(lire_fichier("RAPPORT.TXT"), seance);
        // Two entries read, one line.
        EXPECT_EQ(std::count(au_debut.begin(), au_debut.end(), '\n'), 1) << au_debut;
        EXPECT_NE(au_debut.find("réglages non lus"), std::string::npos) << au_debut;
        EXPECT_NE(au_debut.find(c.lu), std::string::npos) << au_debut;
        EXPECT_NE(au_debut.find(chemin().string()), std::string::npos) << au_debut;

        e->depart();
        testing::internal::CaptureStderr();
        e->systeme.close_window();
        const std::string a_la_fin = testing::internal::GetCapturedStderr();
        ::alarm(0);
        EXPECT_NE(a_la_fin.find("réglages non enregistrés"), std::string::npos) << a_la_fin;
        EXPECT_EQ(std::filesystem::symlink_status(chemin()).type(), genre);
        if (genre == std::filesystem::file_type::regular) {
            EXPECT_EQ(fichier(), enorme);
        }
        EXPECT_FALSE(std::filesystem::exists(chemin().string() + ".lock"));
    }
}

// A lock that is not another program's passing save: a folder, another
// host's lock. The close gives up saving after a bounded wait and says so.
TEST_F(Reglages, UnVerrouQuiNeSeLibereJamaisNeRetientPasLaFermeture) {
    for (const bool dossier_verrou : {true, false}) {
        SCOPED_TRACE(dossier_verrou ? "un dossier" : "le verrou frais d'un autre hôte");
        magasin = magasin_dans(dossier.chemin() / (dossier_verrou ? "config-dossier" : "config-hote"));
        ecrire("[Config]\nNiveau=24713538\nQui=0283224\n");
        const std::filesystem::path verrou = chemin().string() + ".lock";
        if (dossier_verrou) {
            std::filesystem::create_directory(verrou);
        } else {
            std::ofstream(verrou) << "1\ntrivole\nun-autre-hote\n";
        }
        ::alarm(20);
        auto e = lancer();
        EXPECT_EQ(e->jeu.niveau, 2);  // reading takes no lock
        e->depart();
        testing::internal::CaptureStderr();
        e->systeme.close_window();
        const std::string erreurs = testing::internal::GetCapturedStderr();
        ::alarm(0);
        EXPECT_NE(erreurs.find("réglages non enregistrés"), std::string::npos) << erreurs;
        EXPECT_NE(erreurs.find(verrou.string()), std::string::npos) << erreurs;
        EXPECT_EQ(fichier(), "[Config]\nNiveau=24713538\nQui=0283224\n");
        EXPECT_EQ(std::filesystem::is_directory(verrou), dossier_verrou);
        EXPECT_TRUE(std::filesystem::exists(verrou));
    }
}

// A settings file reached through a link, or known by two names: read
// through, saved through, and the names stay as the person made them.
TEST_F(Reglages, UnLienOuUnSecondNomRestentCeQuIlsSont) {
    const std::filesystem::path vrai = dossier.chemin() / "partages" / "trivole.ini";
    for (const bool lien : {true, false}) {
        SCOPED_TRACE(lien ? "un lien" : "un second nom");
        magasin = magasin_dans(dossier.chemin() / (lien ? "config-lien" : "config-nom"));
        std::filesystem::create_directories(chemin().parent_path());
        std::filesystem::create_directories(vrai.parent_path());
        std::filesystem::remove(vrai);
        std::ofstream(vrai, std::ios::binary) << "[Config]\nNiveau=34713538\nQui=1283224\n";
        if (lien) {
            std::filesystem::create_symlink(vrai, chemin());
        } else {
            std::filesystem::create_hard_link(vrai, chemin());
        }
        auto e = lancer();
        EXPECT_FALSE(e->refusee());
        EXPECT_EQ(e->jeu.niveau, 3);
        e->depart();  // the person starts
        e->systeme.close_window();
        EXPECT_EQ(lire_fichier(vrai), "[Config]\nNiveau=34713538\nQui=0283224\n");
        EXPECT_EQ(std::filesystem::is_symlink(chemin()), lien);
        EXPECT_TRUE(std::filesystem::equivalent(chemin(), vrai));
        EXPECT_EQ(std::filesystem::hard_link_count(vrai), lien ? 1u : 2u);
    }
}

// The level control during and between games, whatever ends the game.
class NiveauEntreLesParties : public Banc {
public:
    void placer(std::initializer_list<std::pair<int, int>> pions) { position(pions); }

protected:
    void SetUp() override {
        magasin = magasin_dans(dossier.chemin() / "config");
        stockage = magasin.get();
        demarrer();
    }
    std::unique_ptr<QtSettingsStore> magasin;
};

TEST_F(NiveauEntreLesParties, CacheePendantLaPartieMontreeAChaqueFin) {
    struct Fin {
        const char* nom;
        void (*amener)(NiveauEntreLesParties&, Jeu&, Fenetre&);
    };
    const Fin fins[] = {
        {"BLEU prend le 7e pion rouge",
         [](NiveauEntreLesParties& t, Jeu& j, Fenetre& ui) {
             t.placer({{0, 8}, {1, 9}, {9, 20}, {10, 22}, {11, 17}});
             j.plateau.rouges_restants = 3;
             j.etat = 18;
             ui.click(rouge(9));
         }},
        {"ROUGE prend le 7e pion bleu",
         [](NiveauEntreLesParties& t, Jeu& j, Fenetre&) {
             t.placer({{0, 1}, {1, 3}, {2, 5}, {9, 16}});
             j.plateau.bleus_restants = 3;
             j.confisque_bleu();
         }},
        {"ROUGE ne peut plus glisser",
         [](NiveauEntreLesParties& t, Jeu& j, Fenetre&) {
             t.placer({{9, 0}, {0, 1}, {1, 7}, {2, 8}});  // blue on every neighbour of red 9
             j.phase_rouge = GLISSE;
             j.joue_rouge();
         }},
        {"BLEU ne peut plus glisser",
         [](NiveauEntreLesParties& t, Jeu& j, Fenetre&) {
             t.placer({{0, 0}, {9, 1}, {10, 7}, {11, 8}});
             j.phase_bleu = GLISSE;
             j.verif_bleu_bloque();
         }},
    };
    int niveau = 0;
    for (const Fin& f : fins) {
        SCOPED_TRACE(f.nom);
        ui->click(BoutonDepart);
        fin_du_coup();
        EXPECT_FALSE(ui->visible(ScrollNiveau));
        f.amener(*this, *jeu, *ui);
        ASSERT_EQ(jeu->etat, 0);
        ASSERT_EQ(ui->text(StatutRouge), "ATTENTE");
        EXPECT_TRUE(ui->visible(ScrollNiveau));

        niveau = (niveau + 1) % 4;
        ui->scroll_to(niveau);
        EXPECT_EQ(jeu->niveau, niveau);
        EXPECT_EQ(ui->text(Niveau), std::to_string(niveau));
        const std::size_t avant = rapport().size();
        ui->click(BoutonDepart);
        EXPECT_FALSE(ui->visible(ScrollNiveau));
        const std::string entete =
            octets({"***   Début de partie   ***", "Niveau " + std::to_string(niveau)});
        EXPECT_EQ(rapport().substr(avant, entete.size()), entete);
        fin_du_coup();
    }
}

}  // namespace
}  // namespace trivole::test
