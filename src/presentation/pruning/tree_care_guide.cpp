// The pruning guide's cards. The titles carry their own numbering; the texts are the guide's
// own German wording, kept as written (spelling included).
#include "presentation/pruning/tree_care_guide.h"

namespace hortana::presentation {

namespace {

// Holds the pruning guide's German texts as three fixed lists, one general, one for young trees
// and one for old trees, and gives them out as cards or as variant maps. cards() picks the list
// from a category word, and steps() converts that list in the same order. The lists are built anew
// on each call from constant literals, so no state is kept and no call has to come before another.
// Rule numbers stand inside the strings, so adding, removing or moving a card means editing the
// titles, and the texts that refer to them, by hand.
QList<TreeCareCard> generalCards()
{
    // An entry is the title, the text and the optional image, in that order. The neighbouring
    // pieces of a text are joined at compile time, with the u prefix of the first and the _qs
    // suffix of the last applying to the whole. A comma between two pieces would therefore end the
    // text and start the next field. No space is added at a join: "Erziehung " carries its own
    // before "junger". Line breaks come only from the written \n.
    return {
        {u"Allgemeine Hinweise"_qs,
         u"Lass dich von professionellen Baumwarten oder Baumpflegern beraten – vor allem bei der Erziehung "
         "junger Bäume. Für ausgebildete Leserinnen und Leser ist dieser Ratgeber eine Erinnerung an den Ablauf.\n"
         "Drei Tipps:\n"
         "1. Nicht bei Frost oder großer Hitze schneiden; am besten im Spätwinter.\n"
         "2. Werkzeug sauber und scharf halten, damit die Rinde nicht verletzt wird.\n"
         "3. Die richtige Schnitttechnik anwenden, um dem Baum nicht zu schaden.\n"_qs,
         std::nullopt},
        {u"Wann?"_qs,
         u"„Schneidest du im Sommer, willst du ihn tragen sehen; schneidest du im Winter, willst du ihn wachsen "
         "sehen.“\n"
         "Schnittwetter: über −5 °C und trocken, denn Feuchtigkeit trägt Pilze in die Wunden.\n"
         "Winterschnitt (Erziehung und Verjüngung): im Spätwinter oder Vorfrühling, solange der Baum ruht und "
         "bevor die Knospen schwellen.\n"
         "Sommerschnitt: setzt den Winterschnitt fort, lichtet das Laub und zu starken Fruchtbehang aus, damit "
         "der Baum seine Kraft in weniger, dafür bessere Früchte steckt statt ins Wachstum.\n"_qs,
         std::nullopt},
        {u"Wie?"_qs,
         u"Geschnitten oder gesägt wird (Profis reißen oder brechen auch) – immer mit scharfem, sauberem "
         "Werkzeug, damit die Schnitte glatt sind, schnell verheilen und keine Krankheiten übertragen werden.\n"
         "Dicke Äste: erst von unten ansägen, wahlweise vorher weiter außen einen Entlastungsschnitt setzen, "
         "damit der Ast nicht ausreißt und eine große Wunde hinterlässt.\n"
         "Wundverschluss nur bei sehr großen Wunden: ein atmungsaktiver Lehmverschluss, eventuell mit Propolis; "
         "den Wundrand (Kallus) ab und zu nachschneiden.\n"
         "Werkzeug bereithalten:\n"
         "- Bypass-Schere (kleine Äste und Zweige)\n"
         "- Handsäge (mittlere Äste)\n"
         "- Motorsäge (dicke Äste und Bäume)\n"
         "- Desinfektionsmittel (Werkzeug vor und nach dem Schnitt)\n"
         "- Seil (Äste anbinden und korrigieren)\n"
         "- Messer (Wundränder glätten, Spreizhölzer schnitzen)\n"_qs,
         std::nullopt},
        {u"Wo?"_qs,
         u"Auf Astring schneiden, damit die Wunde klein bleibt: bei Obstbäumen höchstens 5 cm Wunddurchmesser "
         "(bei Eichen, Esskastanien und Ähnlichen bis 10 cm). Der Wunddurchmesser beträgt höchstens 33 % des "
         "Durchmessers des Astes oder Stammes, von dem geschnitten wird – sonst auf Zapfen schneiden und später "
         "auf Astring.\n"
         "Ableiten (auf einen Seitenast zurücknehmen) kurz nach einer Gabelung; Anschneiden 1 cm über einer "
         "Blattknospe nur im Winter (im Sommer treiben die Knospen darunter noch im selben Jahr aus).\n"
         "Saftfluss: Eine Knospe am Schnitt wird zu einem kräftigen Trieb über der Wunde; ein Schnitt ohne "
         "Knospe, Ast oder Astring treibt viele steile Wasserschosse (einen stehen lassen und herunterbinden).\n"
         "Schnittflächen schräg anlegen, damit der Regen abläuft.\n"
         "Auf den Stock setzen eignet sich für Hasel, Weide und andere wüchsige Pflanzen; Beerensträucher "
         "werden auf 8 bis 10 ein-, zwei- und dreijährige Triebe zurückgeschnitten; Herbsthimbeeren tragen am "
         "einjährigen, Sommerhimbeeren am zweijährigen Holz.\n"_qs,
         std::nullopt},
    };
}

// Builds thirteen cards for twelve rules: the card at index 0 is the introduction, so a card's
// index equals the number in its title, up to index 12. A card inserted in the middle breaks this
// match for the cards behind it until their titles are renumbered. The introduction also states
// the number of rules as a word, "zwölf", which has to follow such a change.
QList<TreeCareCard> youngCards()
{
    // Rule 9 sends the reader back to "die Regeln 7 und 8", so those two numbers and that sentence
    // must change together. The percentages in rules 8 and 11 refer to the next thicker part, not
    // to the whole tree. In rule 8 a side branch has at most 70 % of the Leitast and its fruit
    // wood at most 40 % of the side branch, which makes 0.7 x 0.4 = 28 % of the Leitast. In rule
    // 11 the same reckoning gives 0.5 x 0.4 = 20 % of the Stammmitte.
    return {
        {u"0. Hinweis"_qs,
         u"Es folgen die zwölf fruchtbringenden Regeln des Jungbaumschnitts. Der Ratgeber verwendet Fachbegriffe, "
         "die wohl nur ausgebildete Obstbaumwarte ganz verstehen. Such dir über die Suche der App einen "
         "Obstbaumwart, statt planlos zu schneiden – damit der Baum lange gute Früchte trägt.\n"_qs,
         std::nullopt},
        {u"1. Baumumfeld kontrollieren + fotografieren"_qs,
         u"Vor dem Schnitt den Standort und mögliche Schäden begutachten und mit der Notizfunktion ein Foto "
         "machen (Datum und Pflanze werden mitgespeichert).\n"
         "1. Obstart und Unterlage bestimmen und prüfen, ob die Pflanze genug Platz hat.\n"
         "2. Vitalität prüfen: Auf starkwüchsigen Unterlagen sollte ein Jahrestrieb von über 50 cm vorhanden "
         "sein, sonst nach den Ursachen suchen.\n"_qs,
         std::nullopt},
        {u"2. Baumscheibe"_qs,
         u"1. Stamm bewegen und untersuchen: Sitzt er locker, sind Wühlmausschäden möglich.\n"
         "2. Rinde intakt, keine Verbiss- oder Fegeschäden (heilen lassen, sonst weiter).\n"
         "3. Baumscheibe hacken gegen Graswurzeln und Wühlmausgänge.\n"
         "4. Mit Komposterde oder Mulch düngen.\n"_qs,
         std::nullopt},
        {u"3. Stammkontrolle an"_qs,
         u"Checkliste: Baumstatik, Veredelungsstelle, Rindenschäden, Stammhöhe, zu tief angesetzte Seitentriebe "
         "und Äste entfernen, Baumanbindung, Verbissschutz.\n"
         "Bei einem Stammdurchmesser unter 3 cm schwache Stammtriebe stehen lassen und starke Triebe auf "
         "Astring schneiden.\n"_qs,
         std::nullopt},
        {u"4. SM & LA wählen"_qs,
         u"1. Stammmitte wählen.\n2. 4 Leitäste auswählen.\nLeitastbasen sollten einen Höhenversatz von 5-25cm "
         "zueinander haben.\n"_qs,
         std::nullopt},
        {u"5. Schlitzäste in SM"_qs,
         u"1. Schlitzast erkennen (<spitzer als 33°) \na) bei Wunddurchmesser kliner als 5cm entfernen, \nb) sonst "
         "umwandeln (Winkelschnitt, Sägeschnitt) \n"_qs,
         std::nullopt},
        {u"6. Jahrestriebe der SV & LAV vergleichen"_qs,
         u"Ziel: gleichmäßige Jahrestriebe an Stammverlängerung und Leitastverlängerungen.\n"
         "1. Die Jahrestriebe vergleichen.\n"
         "2. Die Blattmasse am Leitastbasisdurchmesser prüfen: 80 bis 90 % der Stammmitte; mit den "
         "Wachstumsgesetzen ausgleichen.\n"_qs,
         std::nullopt},
        {u"7. Optimalen LA auswählen & schneiden"_qs,
         u"Ziel: vier Leitäste, gleichmäßig um die Stammmitte verteilt und wie ein Weinglas ansteigend – flach "
         "abgehend und steiler werdend (40 bis 43° Anstieg).\n"
         "1. Den Leitast wählen.\n"
         "2. Seine Wuchsrichtung festlegen (Anbinden, Spreizen, Anbinden an den Vorjahrestrieb, Schienen, "
         "Knospenstellung).\n"
         "3. Den Anstiegswinkel festlegen.\n"
         "4. Die Länge der Verlängerung festlegen (Handdruckmethode).\n"
         "5. Auf eine nach außen zeigende Blattknospe schneiden.\n"
         "6. Alle Knospen oberhalb und auf der Mittellinie des Leitasts ausbrechen.\n"
         "7. Den vorderen Teil mit der Fingerfruchtprobe prüfen.\n"_qs,
         std::nullopt},
        {u"8. SA & FH Kontrolle + Schnitt"_qs,
         u"Kurz- bis mittelfristiges Ziel (Jungbaum im 5. bis 8. Standjahr): Alle Äste in der V-Zone unterhalb "
         "der Leitast-Mittellinie werden zu Seitenästen, ihre Spitzen bilden einen Tannenbaumwinkel, der Baum "
         "bildet so viel Blattmasse wie möglich.\n"
         "Langfristiges Ziel (erwachsener Jungbaum von 12 bis 15 Jahren): drei bis fünf Seitenäste je Leitast, "
         "der erste 50 bis 60 cm von der Leitastbasis dort, wo der Leitast zu steigen beginnt, ohne "
         "Lichtkonkurrenz, versetzt innerhalb der V-Zone.\n"
         "Vorgehen: beim obersten Seitenast beginnen, von innen nach außen beurteilen, von außen nach innen "
         "schneiden.\n"
         "1. Jeden Seitenast mit neun Prüfungen kontrollieren (Blattmasse an seiner Basis höchstens 70 % des "
         "Leitasts).\n"
         "2. Sein Fruchtholz: klein, kurz und fein besetzt; Blattmasse höchstens 40 % des Seitenasts; auf "
         "schwaches kurzes Fruchtholz ableiten, zu dicht stehende Triebe entfernen, unter die Waagerechte "
         "biegen und einkürzen, auf Zapfen schneiden.\n"_qs,
         std::nullopt},
        {u"9. Endkontrolle der Leitäste "_qs,
         u"1. Endkontrolle des ersten Leitasts (Brettprüfung).\n"
         "2. Die Reihenfolge der übrigen Leitäste festlegen und für jeden die Regeln 7 und 8 wiederholen.\n"
         "Die Leitäste auf Saftwaage schneiden.\n"_qs,
         std::nullopt},
        {u"10. Stammverlängerung Kontrolle + Schnitt"_qs,
         u"Ziel: eine S-förmige Stammverlängerung, im Lot geschnitten.\n"
         "1. Richtung: eine Knospe zu Licht und Wind.\n"
         "2. Mit einem Dachwinkel von 120° schneiden.\n"
         "3. Die Knospen der Verlängerung ausbrechen oder nicht.\n"_qs,
         std::nullopt},
        {u"11. Trittäste und Fruchtholz schneiden"_qs,
         u"Ziel: Waagerechte Trittäste mit fein besetztem Fruchtholz sitzen wie eine Wendeltreppe knapp über "
         "den Leitästen an der Stammmitte, machen ihnen kein Licht streitig und füllen den halben Raum zwischen "
         "ihrer Basis und dem Leitast.\n"
         "Vorgehen vom obersten Trittast abwärts, von innen nach außen beurteilen, von außen nach innen "
         "schneiden.\n"
         "1. Jeden Trittast prüfen (Anordnung, Licht, enge Winkel, Blattmasse an seiner Basis höchstens 50 % "
         "der Stammmitte, Länge).\n"
         "2. Sein Fruchtholz (Blattmasse höchstens 40 % des Trittasts, Licht).\n"
         "3. Schneiden (Ableiten, Auslichten, Biegen, auf Zapfen schneiden).\n"_qs,
         std::nullopt},
        {u"12. Endkontolle, Foto machen und Feiern"_qs,
         u"1. Mit Abstand um den Baum gehen (Saftwaage, Dachwinkel 120°, Blattmasse).\n"
         "2. In der App ein Foto machen und in deinen Notizen speichern.\n"
         "3. Die getane Arbeit feiern.\n"_qs,
         std::nullopt},
    };
}

// Builds eight cards for seven rules, with the introduction at index 0 and rule 7 at index 7. As
// in the list for young trees, the introduction names the number of rules as a word, here
// "sieben", so it must be kept in step with the cards.
QList<TreeCareCard> oldCards()
{
    // Rule 3 holds two numbered lists: its two steps, then the cutting principles, which start
    // again at 1 and run to 17. The word "siebzehn" above them gives their number, and rule 4
    // builds on them by naming "Regel 3" and adding three more, 20 in all. Changing that list or
    // moving the card therefore touches both places. The 120° roof angle and the rise of 40 to 43°
    // also stand in the texts for young trees, so a corrected value has to be changed in both
    // lists.
    return {
        {u"0. Hinweis"_qs,
         u"Es folgen die sieben fruchtbringenden Regeln des Altbaumschnitts. Der Ratgeber verwendet Fachbegriffe, "
         "die wohl nur ausgebildete Obstbaumwarte ganz verstehen. Such dir über die Suche der App einen "
         "Obstbaumwart, statt planlos zu schneiden – damit der Baum lange gute Früchte trägt.\n"_qs,
         std::nullopt},
        {u"1. Umfeld- und Baumkontrolle"_qs,
         u"1. Das Umfeld beurteilen (begutachten und fotografieren – genug Platz?).\n"
         "2. Obstart und Unterlage bestimmen.\n"
         "3. Vitalität prüfen: Eine Verjüngung ist möglich bei einem Jahrestrieb von mindestens 2 cm in der "
         "oberen Krone.\n"
         "4. Misteln entfernen, sie entziehen Nährstoffe.\n"
         "5. Statik prüfen: im Lot, gleichmäßige Krone; Stamm und Hauptäste auf Fäulnis, Höhlen und Pilze.\n"_qs,
         std::nullopt},
        {u"2. Krone beurteilen"_qs,
         u"1. Die Leitäste und die Stammmitte bestimmen (gleichmäßige Krone? tote Äste? zu lange oder zu dünne "
         "Äste?).\n"
         "2. Die Leitastebene nach Statik, Licht und Dachwinkel (120°) finden und erkennen, wo die alte "
         "Leitastkrone schirmartig überbaut ist.\n"_qs,
         std::nullopt},
        {u"3. Schnitt beginnen: Stammverlängerung/-mitte "_qs,
         u"Ziel: eine stabile Stammmitte im Lot mit flachen Trittästen, zu einer schlanken, tannenbaumförmigen "
         "Spindel geschnitten.\n"
         "1. Die Höhe begrenzen und eine neue Stammverlängerung finden (am besten eine krumm gewachsene).\n"
         "2. Sie schneiden: bei Schwäche auf eine Blattknospe zur Mitte hin; alle Blütenknospen entfernen; die "
         "Höhe darf kräftig eingekürzt werden, wenn weiter unten aufrechte Äste stehen; Trittäste durch "
         "Ableiten einkürzen.\n"
         "Dabei siebzehn Schnittgrundsätze beachten:\n"
         "1. von oben und außen nach unten und innen schneiden\n"
         "2. Astrangordnung\n"
         "3. den Schirm mutig öffnen\n"
         "4. sägen statt schnippeln\n"
         "5. große Sägeschnitte durch viele kleine vermeiden\n"
         "6. Revolution\n"
         "7. Wundgröße im Verhältnis\n"
         "8. Fruchtholzrotation\n"
         "9. der Leitast\n"
         "10. Leitastlänge nach der Schwingprobe\n"
         "11. Fischgräte\n"
         "12. Leitast-Rangordnung\n"
         "13. Lücke und Bogenast\n"
         "14. Tannenbaumwinkel\n"
         "15. Blattmasse und Zapfen\n"
         "16. an einem Loch einen Ast länger lassen\n"
         "17. Totholzbehandlung\n"_qs,
         std::nullopt},
        {u"4. Leit-/Führungsast schneiden."_qs,
         u"Auf dem Weg nach oben eine Leitergasse schneiden. Eine Leitastverlängerung nur einkürzen, wenn der "
         "Leitast zu schwach ist, sonst ableiten. Nur starke senkrechte Wasserschosse oberhalb der Mittellinie "
         "des Leitasts entfernen; an kahlen unteren Leitästen Wasserschosse unterhalb der Mittellinie auf eine "
         "nach außen zeigende Knospe anschneiden oder waagerecht biegen. Den Dachwinkel zwischen "
         "Leitastverlängerung und Stammmitte beachten.\n"
         "Es gelten die Grundsätze der Regel 3 und drei weitere: Statik vor Schönheit, der Zugast, der künftige "
         "Leitast.\n"_qs,
         std::nullopt},
        {u"5. Leitäste schneiden & Krone formen"_qs,
         u"Ist ein Leitast um mehr als 45° abgesunken, kann bei jüngeren Altbäumen aus einem steilen Wasserschoss "
         "ein neuer Leitast aufgebaut werden (Richtung und 40 bis 43° Anstieg beachten, Knospen ausbrechen) und "
         "der alte Leitast entlastet werden.\n"_qs,
         std::nullopt},
        {u"6. Baum mit der Teleskopschere bearbeiten"_qs,
         u"Herunterhängendes Fruchtholz in schlecht erreichbaren Astpartien auf waagerechtes Fruchtholz ableiten. "
         "Zu dichte Astpartien auslichten. \n"_qs,
         std::nullopt},
        {u"7.  Endkontolle, Foto machen und Feiern"_qs,
         u"1. Mit Abstand um den Baum gehen und bei Bedarf den Dachwinkel (120°) oder die Leitastebene "
         "(Saftwaage) korrigieren.\n"
         "2. In der App ein Foto machen und in deinen Notizen speichern.\n"
         "3. Feiern – und den Baum im nächsten Jahr prüfen (durchschnittlicher Jahrestrieb etwa 10 cm, höchstens "
         "25 cm).\n"_qs,
         std::nullopt},
    };
}

} // namespace

// Chooses by comparing the category with two fixed words and treats the general list as the answer
// to everything else. The list is returned by value and freshly built, so a caller may change its
// copy without affecting later calls.
QList<TreeCareCard> TreeCareGuide::cards(const QString &category)
{
    // The comparison is exact and respects case: "young" matches, while "Young" or "young " with a
    // space falls through to the general cards.
    if (category == u"young")
        return youngCards();
    // The coach page's mode uses the same two words, "young" and "old".
    if (category == u"old")
        return oldCards();
    // An empty or misspelled category ends here too. The reader then sees the general advice
    // instead of an empty page, and nothing reports the unknown word, so a wrong category shows
    // itself only by the wrong cards.
    return generalCards();
}

// Copies each card into a map, so that readers depend on the key names and not on the card type.
// Since cards() falls back to the general list, the result has entries for any category: 13 for
// "young", 8 for "old" and 4 otherwise.
QVariantList TreeCareGuide::steps(const QString &category)
{
    QVariantList list;
    // The loop keeps the temporary list alive until its last pass. The reference to a card is
    // valid only within its own pass, which is why the map takes copies of the strings; Qt shares
    // their data, so the long texts are not duplicated.
    for (const TreeCareCard &card : cards(category)) {
        // These two keys are present in every map, and their spelling is what readers look up, so
        // renaming one here must be matched there. Title and text pass through unchanged, with
        // their numbering, spaces and line breaks.
        QVariantMap map{{u"title"_qs, card.title}, {u"text"_qs, card.text}};
        // The key is left out, not set to an empty value, when a card has no image, so a reader
        // must allow for its absence; in QML the missing key reads as undefined. The cards above
        // all carry std::nullopt, so for now each map has just the two keys, and a card given an
        // image gains the third without further change here.
        if (card.image)
            map.insert(u"image"_qs, *card.image);
        // The map goes in as one element, which keeps one entry per card and the order of the
        // cards. For "young" and "old" an entry's index is thus still the number in its title.
        list.append(map);
    }
    return list;
}

} // namespace hortana::presentation
