#!/usr/bin/env python3
"""Writes data/rahmen_konten.txt (chart rows 1-3 of SKR03 and SKR04) and data/BIL.txt.

Where the facts come from:
  * account numbers, names, DATEV tax keys and the DATEV automatic flag: the SKR03/SKR04 chart
    scripts of kivitendo (sql/Germany-DATEV-SKR0xEU-chart.sql, commit 901c4566);
  * further account numbers and names of SKR04 and SKR03: the gnucash account trees
    (acctchrt_skr0x.gnucash-xea of gnucash-common 4.13); a number present in both sources takes
    the kivitendo name;
  * the SKR03 accounts that neither source holds (SKR03_MORE and SKR03_STANDARD: the standard
    accounts of classes 0 to 8 a small business uses) and the newer SKR04 accounts of everyday use
    (SKR04_MORE), with the numbers and names of the current DATEV edition;
  * class 9 of both charts (CLASS9): the carry-forward and statistical accounts of the DATEV
    edition, the off-balance-sheet investment deduction and the profit-and-loss account 9999,
    without balance-sheet or profit-and-loss positions;
  * the account ranges of the HGB lines: the law (section 266 and 275 HGB) and the DATEV range
    structure of the two charts, checked against the OCA l10n-germany mis reports;
  * the cash-basis lines: the Anlage EUER rows that the positions 5xxxxx stand for.
The statement positions themselves (BIL) are this program's own numbering and are written from
the table POSITIONS below.

Usage: make_charts.py <refdata folder> <data folder>
"""

import re
import sys

from make_taxonomy import chart_positions
from pathlib import Path

# ---------------------------------------------------------------------------------------------
# Statement positions: (number, standard group, parent, level, layout, short text, text)
# Assets 1xxxxx, equity and liabilities 2xxxxx (section 266 HGB), profit and loss 3xxxxx
# (section 275 (2) HGB, total-cost method), cash-basis statement 5xxxxx (Anlage EUER).
# ---------------------------------------------------------------------------------------------
POSITIONS = [
    (100000, 0, 0, 0, 10, "Aktiva", "Aktiva"),
    (110000, 0, 100000, 1, 10, "Ausst. Einlagen", "Ausstehende Einlagen auf das gezeichnete Kapital"),
    (110001, 16, 110000, 2, 0, "Ausst. Einlagen", "Ausstehende Einlagen auf das gezeichnete Kapital"),
    (120000, 0, 100000, 1, 10, "Anlagevermögen", "A. Anlagevermögen"),
    (120100, 0, 120000, 2, 0, "Immat. VG", "I. Immaterielle Vermögensgegenstände"),
    (120101, 1, 120100, 3, 0, "Selbst gesch. Rechte", "1. Selbst geschaffene gewerbliche Schutzrechte und ähnliche Rechte und Werte"),
    (120103, 1, 120100, 3, 0, "Konzessionen, Lizenz", "2. Entgeltlich erworbene Konzessionen, gewerbliche Schutzrechte und ähnliche Rechte und Werte sowie Lizenzen an solchen Rechten und Werten"),
    (120104, 1, 120100, 3, 0, "Firmenwert", "3. Geschäfts- oder Firmenwert"),
    (120105, 2, 120100, 3, 0, "Anzahlungen immat.", "4. Geleistete Anzahlungen"),
    (120200, 0, 120000, 2, 0, "Sachanlagen", "II. Sachanlagen"),
    (120201, 3, 120200, 3, 0, "Grundstücke, Bauten", "1. Grundstücke, grundstücksgleiche Rechte und Bauten einschließlich der Bauten auf fremden Grundstücken"),
    (120202, 4, 120200, 3, 0, "Techn. Anlagen", "2. Technische Anlagen und Maschinen"),
    (120203, 5, 120200, 3, 0, "BGA", "3. Andere Anlagen, Betriebs- und Geschäftsausstattung"),
    (120204, 6, 120200, 3, 0, "Anzahlungen Sachanl.", "4. Geleistete Anzahlungen"),
    (120205, 7, 120200, 3, 0, "Anlagen im Bau", "Anlagen im Bau"),
    (120210, 5, 120200, 3, 0, "Sammelposten gWg", "Sammelposten für geringwertige Wirtschaftsgüter"),
    (120300, 0, 120000, 2, 0, "Finanzanlagen", "III. Finanzanlagen"),
    (120301, 8, 120300, 3, 0, "Anteile verb. Unt.", "1. Anteile an verbundenen Unternehmen"),
    (120302, 8, 120300, 3, 0, "Ausleih. verb. Unt.", "2. Ausleihungen an verbundene Unternehmen"),
    (120303, 9, 120300, 3, 0, "Beteiligungen", "3. Beteiligungen"),
    (120304, 9, 120300, 3, 0, "Ausleih. Beteilig.", "4. Ausleihungen an Unternehmen, mit denen ein Beteiligungsverhältnis besteht"),
    (120305, 10, 120300, 3, 0, "Wertpapiere AV", "5. Wertpapiere des Anlagevermögens"),
    (120306, 10, 120300, 3, 0, "Sonst. Ausleihungen", "6. Sonstige Ausleihungen"),
    (120307, 10, 120300, 3, 0, "Rückdeckungsansprüche", "Rückdeckungsansprüche aus Lebensversicherungen"),
    (130000, 0, 100000, 1, 10, "Umlaufvermögen", "B. Umlaufvermögen"),
    (130100, 0, 130000, 2, 0, "Vorräte", "I. Vorräte"),
    (130101, 11, 130100, 3, 0, "RHB", "1. Roh-, Hilfs- und Betriebsstoffe"),
    (130102, 11, 130100, 3, 0, "Unfertige Erzeugn.", "2. Unfertige Erzeugnisse, unfertige Leistungen"),
    (130103, 11, 130100, 3, 0, "In Arbeit bef. Auftr", "In Arbeit befindliche Aufträge"),
    (130105, 11, 130100, 3, 0, "Fertige Erz., Waren", "3. Fertige Erzeugnisse und Waren"),
    (130106, 12, 130100, 3, 0, "Anzahlungen Vorräte", "4. Geleistete Anzahlungen"),
    (130200, 0, 130000, 2, 0, "Forderungen", "II. Forderungen und sonstige Vermögensgegenstände"),
    (130201, 13, 130200, 3, 0, "Ford. LuL", "1. Forderungen aus Lieferungen und Leistungen"),
    (130202, 14, 130200, 3, 0, "Ford. verb. Unt.", "2. Forderungen gegen verbundene Unternehmen"),
    (130203, 15, 130200, 3, 0, "Ford. Beteiligung", "3. Forderungen gegen Unternehmen, mit denen ein Beteiligungsverhältnis besteht"),
    (130204, 16, 130200, 3, 0, "Ford. Gesellschafter", "Forderungen gegen Gesellschafter"),
    (130205, 16, 130200, 3, 0, "Eingef. Einlagen", "Eingeforderte, noch nicht eingezahlte Einlagen"),
    (130206, 16, 130200, 3, 0, "Sonstige VG", "4. Sonstige Vermögensgegenstände"),
    (130300, 0, 130000, 2, 0, "Wertpapiere", "III. Wertpapiere"),
    (130301, 17, 130300, 3, 0, "Anteile verb. Unt.", "1. Anteile an verbundenen Unternehmen"),
    (130302, 18, 130300, 3, 0, "Eigene Anteile", "Eigene Anteile"),
    (130303, 19, 130300, 3, 0, "Sonst. Wertpapiere", "2. Sonstige Wertpapiere"),
    (130400, 0, 130000, 2, 0, "Liquide Mittel", "IV. Kassenbestand, Bundesbankguthaben, Guthaben bei Kreditinstituten und Schecks"),
    (130401, 20, 130400, 3, 0, "Kasse", "Kassenbestand"),
    (130402, 20, 130400, 3, 0, "Bankguthaben", "Guthaben bei Kreditinstituten"),
    (130403, 20, 130400, 3, 0, "Schecks", "Schecks"),
    (130404, 20, 130400, 3, 0, "Bundesbankguthaben", "Bundesbankguthaben"),
    (140000, 0, 100000, 1, 0, "RAP", "C. Rechnungsabgrenzungsposten"),
    (140001, 21, 140000, 2, 0, "RAP", "Rechnungsabgrenzungsposten"),
    (150000, 0, 100000, 1, 0, "Akt. lat. Steuern", "D. Aktive latente Steuern"),
    (150001, 21, 150000, 2, 0, "Akt. lat. Steuern", "Aktive latente Steuern"),
    (160000, 0, 100000, 1, 0, "Akt. Untersch.betrag", "E. Aktiver Unterschiedsbetrag aus der Vermögensverrechnung"),
    (160001, 21, 160000, 2, 0, "Akt. Untersch.betrag", "Aktiver Unterschiedsbetrag aus der Vermögensverrechnung"),
    (200000, 0, 0, 0, 10, "Passiva", "Passiva"),
    (210000, 0, 200000, 1, 10, "Eigenkapital", "A. Eigenkapital"),
    (210100, 0, 210000, 2, 0, "Kapital", "I. Gezeichnetes Kapital, Kapital"),
    (210101, 22, 210100, 3, 0, "Festkapital", "Gezeichnetes Kapital, Festkapital"),
    (210102, 22, 210100, 3, 0, "Variables Kapital", "Variables Kapital"),
    (210103, 22, 210100, 3, 0, "Gesellschafterdarl.", "Gesellschafterdarlehen"),
    (210104, 24, 210100, 3, 0, "Entnahmen", "Privatentnahmen"),
    (210105, 24, 210100, 3, 0, "Privatsteuern", "Privatsteuern, Sonderausgaben, außergewöhnliche Belastungen"),
    (210106, 24, 210100, 3, 0, "Einlagen", "Privateinlagen"),
    (210110, 24, 210100, 3, 0, "Privatentnahmen", "Privatentnahmen"),
    (210111, 24, 210110, 4, 0, "n.a.A. Geschenke", "davon: Nicht als Betriebsausgaben abziehbare Aufwendungen für Geschenke"),
    (210112, 24, 210110, 4, 0, "n.a.A. Bewirtung", "davon: Nicht als Betriebsausgaben abziehbare Aufwendungen für Bewirtung"),
    (210113, 24, 210110, 4, 0, "n.a.A. Übrige", "davon: Nicht als Betriebsausgaben abziehbare sonstige Aufwendungen"),
    (210115, 24, 210110, 4, 0, "n.a.A. Schuldzinsen", "davon: Nicht als Betriebsausgaben abziehbare Schuldzinsen"),
    (210117, 24, 210110, 4, 0, "Kfz-Kosten W-A", "davon: Kfz-Kostenanteil für Fahrten zwischen Wohnung und Arbeitsstätte"),
    (210120, 24, 210100, 3, 0, "Eigenverbrauch", "Eigenverbrauch"),
    (210130, 24, 210100, 3, 0, "Privateinlagen", "Privateinlagen"),
    (210200, 0, 210000, 2, 0, "Kapital Teilhafter", "Kapital der Teilhafter"),
    (210201, 23, 210200, 3, 0, "Kommanditkapital", "Kommanditkapital"),
    (210202, 23, 210200, 3, 0, "Verlustausgleich", "Verlustausgleichskonto, variables Kapital Teilhafter"),
    (210203, 23, 210200, 3, 0, "Darlehen Teilhafter", "Gesellschafterdarlehen Teilhafter"),
    (210204, 25, 210200, 3, 0, "Entnahmen Teilhafter", "Privatentnahmen Teilhafter"),
    (210205, 25, 210200, 3, 0, "Privatst. Teilhafter", "Privatsteuern, Sonderausgaben Teilhafter"),
    (210206, 25, 210200, 3, 0, "Einlagen Teilhafter", "Privateinlagen Teilhafter"),
    (210300, 0, 210000, 2, 0, "Nicht eingef. Einl.", "Nicht eingeforderte ausstehende Einlagen"),
    (210301, 22, 210300, 3, 0, "Nicht eingef. Einl.", "Nicht eingeforderte ausstehende Einlagen auf das gezeichnete Kapital"),
    (210302, 23, 210300, 3, 0, "Nicht eingef. Komm.", "Nicht eingeforderte ausstehende Einlagen auf das Kommanditkapital"),
    (210400, 0, 210000, 2, 0, "Kapitalrücklage", "II. Kapitalrücklage"),
    (210401, 26, 210400, 3, 0, "Kapitalrücklage", "Kapitalrücklage"),
    (210500, 0, 210000, 2, 0, "Gewinnrücklagen", "III. Gewinnrücklagen"),
    (210501, 26, 210500, 3, 0, "Gesetzliche Rückl.", "1. Gesetzliche Rücklage"),
    (210502, 26, 210500, 3, 0, "Rückl. Anteile", "2. Rücklage für Anteile an einem herrschenden oder mehrheitlich beteiligten Unternehmen"),
    (210503, 26, 210500, 3, 0, "Satzungsm. Rückl.", "3. Satzungsmäßige Rücklagen"),
    (210504, 26, 210500, 3, 0, "Andere Gewinnrückl.", "4. Andere Gewinnrücklagen"),
    (210600, 0, 210000, 2, 0, "Gewinnvortrag", "IV. Gewinnvortrag/Verlustvortrag"),
    (210601, 27, 210600, 3, 0, "Gewinnvortrag", "Gewinnvortrag/Verlustvortrag"),
    (210700, 28, 210000, 2, 0, "Jahresüberschuss", "V. Jahresüberschuss/Jahresfehlbetrag"),
    (210701, 28, 210700, 4, 0, "", "davon xx.xx.xxxx - xx.xx.xxxx"),
    (220000, 0, 200000, 1, 0, "Sonderposten", "Sonderposten mit Rücklageanteil"),
    (220001, 29, 220000, 2, 0, "Sonderposten", "Sonderposten mit Rücklageanteil"),
    (230000, 0, 200000, 1, 10, "Rückstellungen", "B. Rückstellungen"),
    (230001, 30, 230000, 2, 0, "Pensionsrückst.", "1. Rückstellungen für Pensionen und ähnliche Verpflichtungen"),
    (230002, 31, 230000, 2, 0, "Steuerrückst.", "2. Steuerrückstellungen"),
    (230003, 32, 230000, 2, 0, "Sonst. Rückst.", "3. Sonstige Rückstellungen"),
    (240000, 0, 200000, 1, 10, "Verbindlichkeiten", "C. Verbindlichkeiten"),
    (240001, 33, 240000, 2, 0, "Anleihen", "1. Anleihen"),
    (240002, 33, 240001, 4, 0, "davon konvertibel", "davon konvertibel"),
    (240003, 34, 240000, 2, 0, "Verb. Kreditinst.", "2. Verbindlichkeiten gegenüber Kreditinstituten"),
    (240004, 35, 240000, 2, 0, "Erh. Anzahlungen", "3. Erhaltene Anzahlungen auf Bestellungen"),
    (240005, 36, 240000, 2, 0, "Verb. LuL", "4. Verbindlichkeiten aus Lieferungen und Leistungen"),
    (240006, 37, 240000, 2, 0, "Wechselverb.", "5. Verbindlichkeiten aus der Annahme gezogener Wechsel und der Ausstellung eigener Wechsel"),
    (240007, 38, 240000, 2, 0, "Verb. verb. Unt.", "6. Verbindlichkeiten gegenüber verbundenen Unternehmen"),
    (240008, 39, 240000, 2, 0, "Verb. Beteiligung", "7. Verbindlichkeiten gegenüber Unternehmen, mit denen ein Beteiligungsverhältnis besteht"),
    (240009, 40, 240000, 2, 0, "Sonst. Verb.", "8. Sonstige Verbindlichkeiten"),
    (240010, 40, 240009, 4, 0, "davon Steuern", "davon aus Steuern"),
    (240011, 40, 240009, 4, 0, "davon soz. Sicherh.", "davon im Rahmen der sozialen Sicherheit"),
    (250000, 0, 200000, 1, 0, "RAP", "D. Rechnungsabgrenzungsposten"),
    (250001, 41, 250000, 2, 0, "RAP", "Rechnungsabgrenzungsposten"),
    (260000, 0, 200000, 1, 0, "Pass. lat. Steuern", "E. Passive latente Steuern"),
    (260001, 31, 260000, 2, 0, "Pass. lat. Steuern", "Passive latente Steuern"),
    (300000, 0, 0, 0, 12, "GuV", "Gewinn- und Verlustrechnung"),
    (310000, 0, 300000, 1, 11, "Gew. Geschäftstätigk", "Ergebnis der gewöhnlichen Geschäftstätigkeit"),
    (310101, 42, 310000, 2, 0, "Umsatzerlöse", "1. Umsatzerlöse"),
    (310201, 43, 310000, 2, 0, "Bestandsveränderung", "2. Erhöhung oder Verminderung des Bestands an fertigen und unfertigen Erzeugnissen"),
    (310301, 44, 310000, 2, 0, "Akt. Eigenleistungen", "3. Andere aktivierte Eigenleistungen"),
    (310401, 45, 310000, 2, 0, "Sonst. betr. Erträge", "4. Sonstige betriebliche Erträge"),
    (310500, 0, 310000, 2, 0, "Materialaufwand", "5. Materialaufwand"),
    (310501, 46, 310500, 3, 0, "Aufw. RHB, Waren", "a) Aufwendungen für Roh-, Hilfs- und Betriebsstoffe und für bezogene Waren"),
    (310502, 46, 310500, 3, 0, "Bezogene Leistungen", "b) Aufwendungen für bezogene Leistungen"),
    (310600, 0, 310000, 2, 0, "Personalaufwand", "6. Personalaufwand"),
    (310601, 47, 310600, 3, 0, "Löhne und Gehälter", "a) Löhne und Gehälter"),
    (310602, 47, 310600, 3, 0, "Soziale Abgaben", "b) Soziale Abgaben und Aufwendungen für Altersversorgung und für Unterstützung"),
    (310700, 0, 310000, 2, 0, "Abschreibungen", "7. Abschreibungen"),
    (310701, 48, 310700, 3, 0, "Abschr. AV", "a) auf immaterielle Vermögensgegenstände des Anlagevermögens und Sachanlagen"),
    (310702, 48, 310700, 3, 0, "Abschr. UV", "b) auf Vermögensgegenstände des Umlaufvermögens, soweit diese die in der Kapitalgesellschaft üblichen Abschreibungen überschreiten"),
    (310703, 48, 310700, 3, 0, "Aufl.Sammelposten", "Auflösung des Sammelpostens für geringwertige Wirtschaftsgüter"),
    (310801, 49, 310000, 2, 0, "Sonst. betr. Aufw.", "8. Sonstige betriebliche Aufwendungen"),
    (310901, 50, 310000, 2, 0, "Ertr. Beteiligungen", "9. Erträge aus Beteiligungen"),
    (310902, 51, 310901, 4, 0, "davon verb. Unt.", "davon aus verbundenen Unternehmen"),
    (311001, 50, 310000, 2, 0, "Ertr. Wertpapiere", "10. Erträge aus anderen Wertpapieren und Ausleihungen des Finanzanlagevermögens"),
    (311002, 51, 311001, 4, 0, "davon verb. Unt.", "davon aus verbundenen Unternehmen"),
    (311101, 52, 310000, 2, 0, "Zinserträge", "11. Sonstige Zinsen und ähnliche Erträge"),
    (311102, 51, 311101, 4, 0, "davon verb. Unt.", "davon aus verbundenen Unternehmen"),
    (311200, 0, 310000, 2, 0, "Ertr. Verlustübern.", "Erträge aus Verlustübernahme und erhaltene Gewinne"),
    (311201, 51, 311200, 3, 0, "Ertr. Verlustübern.", "Erträge aus Verlustübernahme"),
    (311202, 51, 311200, 3, 0, "Gewinngemeinschaft", "Auf Grund einer Gewinngemeinschaft erhaltene Gewinne"),
    (311203, 51, 311200, 3, 0, "Gewinnabführung", "Auf Grund eines Gewinnabführungs- oder Teilgewinnabführungsvertrags erhaltene Gewinne"),
    (311301, 53, 310000, 2, 0, "Abschr. Finanzanl.", "12. Abschreibungen auf Finanzanlagen und auf Wertpapiere des Umlaufvermögens"),
    (311401, 55, 310000, 2, 0, "Zinsaufwand", "13. Zinsen und ähnliche Aufwendungen"),
    (311402, 54, 311401, 4, 0, "davon verb. Unt.", "davon an verbundene Unternehmen"),
    (311500, 0, 310000, 2, 0, "Aufw. Verlustübern.", "Aufwendungen aus Verlustübernahme und abgeführte Gewinne"),
    (311501, 54, 311500, 3, 0, "Aufw. Verlustübern.", "Aufwendungen aus Verlustübernahme"),
    (311502, 54, 311500, 3, 0, "Abgef. Gewinne GG", "Auf Grund einer Gewinngemeinschaft abgeführte Gewinne"),
    (311503, 54, 311500, 3, 0, "Abgef. Gewinne GAV", "Auf Grund eines Gewinnabführungs- oder Teilgewinnabführungsvertrags abgeführte Gewinne"),
    (320000, 0, 300000, 1, 11, "A.o. Ergebnis", "Außerordentliches Ergebnis"),
    (320001, 56, 320000, 2, 0, "A.o. Erträge", "Außerordentliche Erträge"),
    (320002, 57, 320000, 2, 0, "A.o. Aufwendungen", "Außerordentliche Aufwendungen"),
    (330000, 0, 300000, 1, 0, "Steuern", "Steuern"),
    (330001, 58, 330000, 2, 0, "Steuern EuE", "14. Steuern vom Einkommen und vom Ertrag"),
    (330002, 59, 330000, 2, 0, "Sonstige Steuern", "16. Sonstige Steuern"),
    (340000, 0, 300000, 1, 0, "Ergebnisverwendung", "Ergebnisverwendung"),
    (340001, 60, 340000, 2, 0, "Gewinnvortrag VJ", "Gewinnvortrag/Verlustvortrag aus dem Vorjahr"),
    (340002, 60, 340000, 2, 0, "Entn. Kapitalrückl.", "Entnahmen aus der Kapitalrücklage"),
    (340003, 60, 340000, 2, 0, "Entn. gesetzl. Rückl", "Entnahmen aus der gesetzlichen Rücklage"),
    (340004, 60, 340000, 2, 0, "Entn. Rückl. Anteile", "Entnahmen aus der Rücklage für Anteile an einem herrschenden oder mehrheitlich beteiligten Unternehmen"),
    (340005, 60, 340000, 2, 0, "Entn. satzungsm. R.", "Entnahmen aus satzungsmäßigen Rücklagen"),
    (340006, 60, 340000, 2, 0, "Entn. andere Rückl.", "Entnahmen aus anderen Gewinnrücklagen"),
    (340007, 60, 340000, 2, 0, "Kapitalherabsetzung", "Erträge aus der Kapitalherabsetzung"),
    (340008, 60, 340000, 2, 0, "Einst. Kapitalrückl.", "Einstellungen in die Kapitalrücklage"),
    (340009, 60, 340000, 2, 0, "Einst. gesetzl. R.", "Einstellungen in die gesetzliche Rücklage"),
    (340010, 60, 340000, 2, 0, "Einst. Rückl. Anteil", "Einstellungen in die Rücklage für Anteile an einem herrschenden oder mehrheitlich beteiligten Unternehmen"),
    (340011, 60, 340000, 2, 0, "Einst. satzungsm. R.", "Einstellungen in satzungsmäßige Rücklagen"),
    (340012, 60, 340000, 2, 0, "Einst. andere Rückl.", "Einstellungen in andere Gewinnrücklagen"),
    (340013, 60, 340000, 2, 0, "Ausschüttung", "Vorabausschüttung, Ausschüttung"),
    (340014, 60, 340000, 2, 0, "Gewinnabführung", "Auf Grund eines Gewinnabführungsvertrags abgeführter Gewinn"),
    # The cash-basis statement (Anlage EUER).
    (500000, 0, 0, 0, 12, "EÜR", "Einnahmenüberschussrechnung"),
    (510000, 0, 500000, 1, 10, "Betriebseinnahmen", "Betriebseinnahmen"),
    (510100, 0, 510000, 2, 0, "", "Umsatzsteuerpflichtige Betriebseinnahmen"),
    (510101, 67, 510100, 3, 0, "Erlöse allg. Satz", "Betriebseinnahmen zum allgemeinen Steuersatz"),
    (510201, 67, 510100, 3, 0, "Erlöse erm. Satz", "Betriebseinnahmen zum ermäßigten Steuersatz"),
    (510301, 67, 510100, 3, 0, "Erlöse andere Sätze", "Betriebseinnahmen zu anderen Steuersätzen"),
    (510401, 67, 510100, 3, 0, "Provisionserlöse", "Provisionserlöse"),
    (510501, 67, 510100, 3, 0, "[frei]", "[frei]"),
    (510601, 67, 510100, 3, 0, "Innergem. Erwerb", "Umsätze aus innergemeinschaftlichen Lieferungen, im Inland steuerpflichtig"),
    (510701, 67, 510100, 3, 0, "Sonstige Erträge", "Sonstige umsatzsteuerpflichtige Betriebseinnahmen"),
    (510801, 67, 510100, 3, 0, "Erlösschmälerungen", "Erlösschmälerungen"),
    (510901, 67, 510100, 3, 0, "[frei]", "[frei]"),
    (511000, 0, 510000, 2, 0, "", "Steuerfreie und nicht umsatzsteuerbare Betriebseinnahmen, Erlöse nach # 13b UStG"),
    (511001, 67, 511000, 3, 0, "Steuerfr Erlöse", "Steuerfreie und nicht umsatzsteuerbare Betriebseinnahmen"),
    (511101, 67, 511000, 3, 0, "[frei]", "[frei]"),
    (511201, 67, 511000, 3, 0, "[frei]", "[frei]"),
    (511301, 67, 511000, 3, 0, "[frei]", "[frei]"),
    (511401, 67, 511000, 3, 0, "[frei]", "[frei]"),
    (511501, 67, 511000, 3, 0, "Kapitalerträge", "Zins- und andere Kapitalerträge"),
    (512001, 67, 511000, 3, 0, "13b Erlöse", "Erlöse nach # 13b UStG"),
    (512101, 67, 511000, 3, 0, "[frei]", "[frei]"),
    (513001, 67, 510000, 2, 0, "Kleinunt. Erlöse", "Betriebseinnahmen als umsatzsteuerrechtl. Kleinunternehmer"),
    (513101, 67, 513001, 4, 0, "Kleinunt. 19(3)", "davon: Betriebseinnahmen # 19 (3) Nrn.1 und 2"),
    (514001, 67, 510000, 2, 0, "#24 UStG Erlöse", "Erlöse durchschnittsbesteuerter Land-/ Forstwirte"),
    (515001, 67, 510000, 2, 0, "Erlöse Anlagenverk.", "Erlöse durch Veräußerung oder Entnahme von Anlagevermögen"),
    (516001, 0, 510000, 2, 0, "", "[frei]"),
    (516101, 67, 516001, 3, 0, "[frei]", "[frei]"),
    (516201, 67, 516001, 3, 0, "[frei]", "[frei]"),
    (517000, 0, 510000, 2, 0, "", "Sach-, Nutzungs- oder Leistungsentnahmen"),
    (517001, 67, 517000, 3, 0, "Entnahmen", "Sonstige Sach-, Nutzungs- oder Leistungsentnahmen"),
    (517101, 67, 517000, 3, 0, "Kfz-Nutzung", "Private Kfz-Nutzung"),
    (518000, 0, 510000, 2, 0, "", "Auflösung von Rücklagen, Ansparabschreibungen und/oder Ausgleichsposten"),
    (518001, 67, 518000, 3, 0, "Rückl. ##6c,6b", "Aufl. Rücklage nach ## 6c, 6b"),
    (518101, 67, 518000, 3, 0, "Rückl. #7g (3-6)", "Aufl. Ansparabschreibung # 7g (3-6) EStG a.F."),
    (518201, 67, 518000, 3, 0, "Rückl. #7g 7,8)", "Aufl. Ansparabschreibung # 7g (7,8) EStG a.F."),
    (518301, 67, 518000, 3, 0, "Zuschlag #6b", "Aufl. Gewinnzuschlag nach # 6b (7,10) EStG a.F."),
    (518401, 67, 518000, 3, 0, "Ausgl.post. #4g", "Aufl. Ausgleichsposten nach # 4g EStG"),
    (519801, 68, 510000, 2, 0, "Vereinnahmte USt", "Vereinnahmte Umsatzsteuer sowie Umsatzsteuer auf unentgeltliche Wertabgaben"),
    (519901, 69, 510000, 2, 0, "Erstattete USt", "Vom Finanzamt erstattete und ggf. verrechnete Umsatzsteuer"),
    (520000, 0, 500000, 1, 10, "Betriebsausgaben", "Betriebsausgaben"),
    (520100, 0, 520000, 2, 0, "", "Waren, Rohstoffe und Hilfsstoffe einschl. der Nebenkosten"),
    (520101, 70, 520100, 3, 0, "Wareneinkauf", "Waren, Rohstoffe und Hilfsstoffe einschl. der Nebenkosten"),
] + [(520001 + 100 * i, 70, 520100, 3, 0, "[frei]", "[frei]") for i in range(2, 10)] + [
    (521000, 0, 520000, 2, 0, "", "Bezogene Leistungen"),
    (521001, 70, 521000, 3, 0, "Fremdleistungen", "Bezogene Leistungen"),
] + [(521001 + 100 * i, 70, 521000, 3, 0, "[frei]", "[frei]") for i in range(1, 10)] + [
    (522000, 0, 520000, 2, 0, "", "Ausgaben für eigenes Personal"),
    (522001, 70, 522000, 3, 0, "[frei]", "[frei]"),
    (522101, 70, 522000, 3, 0, "Löhne, Gehälter", "Löhne und Gehälter"),
    (522201, 70, 522000, 3, 0, "Sozialversicherung", "Sozialversicherung"),
    (522301, 70, 522000, 3, 0, "Sonst. Pers.kosten", "Andere Personalausgaben"),
    (523000, 0, 520000, 2, 0, "", "Kfz-Kosten und andere Fahrtkosten"),
    (523001, 70, 523000, 3, 0, "Sonst. Kfz-,Fahrtkosten", "Sonstige Kfz-Kosten und andere Fahrtkosten"),
    (523003, 70, 523000, 3, 0, "Kfz Leasing", "Kfz Leasingkosten"),
    (523005, 70, 523000, 3, 0, "Kfz Steuern, Versicherung", "Kfz Steuern, Versicherungen und Maut"),
    (523009, 70, 523000, 3, 0, "Kfz Nutzungseinlage", "Kosten für nicht zum Betrieb gehörende Fahrzeuge"),
    (523011, 70, 523000, 3, 0, "Kfz-Aufwand W-A", "Abzug: Anteilige Kfz-Kosten für Fahrten Wohnung <-> Arbeitsstätte"),
    (523100, 0, 520000, 2, 0, "", "Raumkosten"),
    (523101, 70, 523100, 3, 0, "Arbeitszimmer", "Aufwendungen für ein häusliches Arbeitszimmer inkl. AfA und Zinsen"),
    (523111, 70, 523100, 3, 0, "Miete/Pacht", "Miete oder Pacht für Geschäftsräume oder betrieblich genutzte Grundstücke"),
    (523121, 70, 523100, 3, 0, "Raumkosten", "Sonstige Aufwendungen für betrieblich genutzte Grundstücke"),
    (523200, 0, 520000, 2, 0, "Sonstige Ausgaben", "Sonstige Ausgaben"),
    (523201, 70, 523200, 3, 0, "Büro und Kommunikation", "Porto, Telefon, Büromaterial"),
    (523301, 70, 523200, 3, 0, "Fachliteratur", "Fachliteratur und Fortbildung"),
    (523401, 70, 523200, 3, 0, "Buchführung", "Rechts- und Steuerberatung, Buchführung"),
    (523421, 70, 523200, 3, 0, "Beiträge, Gebühren", "Beiträge, Gebühren, Abgaben, Versicherungen (ohne Kfz)"),
    (523441, 70, 523200, 3, 0, "Mietleasing", "Mietleasing für bewegliche Wirtschaftsgüter (ohne Kfz)"),
    (523461, 70, 523200, 3, 0, "Werbung", "Werbekosten"),
    (523501, 70, 523200, 3, 0, "Geschenke", "Geschenke (abziehbar)"),
    (523601, 70, 523200, 3, 0, "Bewirtung", "Bewirtung (abziehbar)"),
    (523701, 70, 523200, 3, 0, "Reisekosten", "Reisekosten des Steuerpflichtigen"),
    (523751, 70, 523100, 3, 0, "Aufw. doppelte Haush.führ.", "Aufwendungen für doppelte Haushaltsführung"),
    (523801, 70, 523200, 3, 0, "Beschr abziehb Kosten", "Sonstige beschränkt abziehbare Kosten"),
    (523901, 70, 523200, 3, 0, "Übrige Ausgaben", "Übrige unbeschränkt abziehbare Betriebsausgaben"),
    (524001, 70, 520000, 2, 0, "Ausgabenpausch.", "Betriebsausgabenpauschale für ..."),
    (524101, 70, 520000, 2, 0, "Ausgabenpausch.", "Betriebsausgabenpauschale Weinbau, Forstwirtschaft"),
    (525000, 0, 520000, 2, 0, "", "AfA, Abgänge Anlagevermögen"),
    (525001, 70, 525000, 3, 0, "Restwert Anlagenabgang", "Restbuchwert veräußerter oder entnommener Anlagegüter"),
    (525101, 70, 525000, 3, 0, "GWG", "Aufwendungen für geringwertige Wirtschaftsgüter"),
    (525201, 70, 525000, 3, 0, "AfA GWG", "AfA für Geringwertige Wirtschaftsgüter"),
    (525301, 70, 525000, 3, 0, "AfA Immobilien", "AfA auf unbewegliche Wirtschaftsgüter (ohne Arbeitszimmer)"),
    (525401, 70, 525000, 3, 0, "AfA immat.WG", "AfA auf immaterielle Wirtschaftsgüter"),
    (525501, 70, 525000, 3, 0, "Afa bewegl.WG", "AfA auf bewegliche Wirtschaftsgüter"),
    (526001, 70, 525000, 3, 0, "Sonderabschr.", "Sonderabschreibungen # 7g (1,2) EStG"),
    (526101, 70, 525000, 3, 0, "Herabsetzung", "Herabsetzungsbeträge nach # 7g (2) EStG"),
    (527000, 0, 520000, 2, 0, "", "Als Betriebsausgaben abziehbare Schuldzinsen"),
    (527001, 70, 527000, 3, 0, "Zinsen Inv", "Schuldzinsen wegen Finanzierung von Investitionen"),
    (527101, 70, 527000, 3, 0, "Zinsen Sonst.", "Übrige abziehbare Schuldzinsen"),
    (528000, 0, 520000, 2, 0, "", "Bildung von Rücklagen oder Ansparabschreibungen"),
    (528001, 70, 528000, 3, 0, "Rückl. ##6c,6b", "Bildung Rücklage nach ## 6c, 6b"),
    (528101, 70, 528000, 3, 0, "Rückl. #7g (3-6)", "Ansparabschreibung # 7g (3-6) EStG a.F."),
    (528201, 70, 528000, 3, 0, "Rückl. #7g 7,8)", "Ansparabschreibung # 7g (7,8) EStG a.F."),
    (528301, 70, 528000, 3, 0, "Zuschlag #6b", "Gewinnzuschlag nach # 6b (7,10) EStG a.F."),
    (528401, 70, 528000, 3, 0, "Ausgl.post. #4g", "Bildung Ausgleichsposten nach # 4g EStG"),
    (528501, 70, 528000, 3, 0, "Üb.St.Res. ##6b,6c", "Übertragung von stillen Reserven nach ## 6c, 6b EStG"),
    (529801, 71, 520000, 2, 0, "Gezahlte Vorsteuer", "Gezahlte Vorsteuerbeträge"),
    (529901, 72, 520000, 2, 0, "Gezahlte USt", "An das Finanzamt gezahlte und ggf. verrechnete Umsatzsteuer"),
    (530000, 0, 500000, 1, 12, "", "Wie Betriebsausgaben abziehbare Aufwendungen"),
    (530001, 73, 530000, 2, 0, "Entfernungspauschale", "Entfernungspauschale"),
    (530101, 73, 530000, 2, 0, "Kinderbetreuung", "Erwerbsbedingte Kinderbetreuungskosten"),
    (530201, 73, 530000, 2, 0, "Investitionsabzug", "Investitionsabzugsbeträge nach # 7g EStG"),
    (540000, 0, 500000, 1, 12, "", "Wie Betriebseinnahmen anzusehende Erträge"),
    (540001, 74, 540000, 2, 0, "Aufl.Investionsabz.", "Hinzurechnung geltend gemachter Investitionsabzugsbeträge nach # 7g EStG"),
    (540101, 74, 540000, 2, 0, "Verfall Investionsabz.", "Rückgängigmachung geltend gemachter Investitionsabzugsbeträge nach # 7g EStG wegen nicht getätigter Investition"),
]

POS = {p[0]: p for p in POSITIONS}


def std(pos):
    return POS[pos][1]


def bil_line(p):
    bilpos, standard, under, level, layout, kurz, text = p
    anlagen = "Wahr" if 120000 <= bilpos < 130000 and standard else "Falsch"
    fristen = "Wahr" if standard in (13, 14, 15, 16) or 33 <= standard <= 40 else "Falsch"
    detail = "Wahr" if bilpos in (130401, 130402) or 210101 <= bilpos <= 210206 and standard else "Falsch"
    strong = 1 if level <= 1 else 0
    kurz = kurz[:20]
    assert len(text) <= 150 and ";" not in text + kurz
    return ";".join(str(v) for v in (bilpos, standard, 0, 0, under, level, layout, anlagen, fristen,
                                     detail, kurz, text, strong, 0, 0, 0, 0, 0, 0))


# ---------------------------------------------------------------------------------------------
# Reading the account sources.
# ---------------------------------------------------------------------------------------------
KIVI = re.compile(r"VALUES \('(\d+)',\s*'((?:[^']|'')*)',\s*'(\w)',\s*'(\w)',\s*'([^']*)',\s*'[^']*',"
                  r"\s*(\w+),\s*(\w+),\s*(\w+),\s*(\w+),\s*(\w+),\s*(\w+)\)")


def read_kivitendo(path):
    accounts = {}
    for line in path.read_text(encoding="utf-8").splitlines():
        m = KIVI.search(line)
        if not m or not line.startswith("INSERT INTO chart"):
            continue
        nr, name, _, category, link, taxkey, _, _, _, _, auto = m.groups()
        if len(nr) != 4:
            continue
        accounts[int(nr)] = {"name": name.replace("''", "'").strip(), "taxkey": int(taxkey) if taxkey.isdigit() else 0,
                             "auto": auto == "TRUE", "category": category}
    return accounts


def read_gnucash(path):
    accounts = {}
    text = path.read_text(encoding="utf-8")
    for block in re.findall(r"<gnc:account.*?</gnc:account>", text, re.S):
        code = re.search(r"<act:code>([^<]*)", block)
        name = re.search(r"<act:name>([^<]*)", block)
        if code and name and re.fullmatch(r"\d{4}", code.group(1).strip()):
            accounts[int(code.group(1))] = {"name": name.group(1).strip(), "taxkey": None,
                                            "auto": False, "category": ""}
    return accounts


def clean(name):
    name = (name.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">")
            .replace("&quot;", '"').replace("&apos;", "'"))
    name = name.replace(";", ",").replace("§", "#")
    name = re.sub(r"\s+", " ", name).strip()
    return name[:100]


# ---------------------------------------------------------------------------------------------
# Positions by account number. Each rule: (from, to, kind, asset position, liability position).
# kind "A": asset-natured balance account (BP = asset position), "P": liability-natured (BP =
# liability position), "E": profit and loss. Name rules come first and override ranges.
# ---------------------------------------------------------------------------------------------
SKR03 = [
    (1, 9, "A", 110001, 110001),
    (10, 34, "A", 120103, 120103), (35, 37, "A", 120104, 120104), (38, 39, "A", 120105, 120105),
    (40, 42, "A", 120104, 120104), (43, 49, "A", 120101, 120101),
    (50, 199, "A", 120201, 120201), (200, 299, "A", 120202, 120202), (300, 499, "A", 120203, 120203),
    (500, 504, "A", 120301, 120301), (505, 508, "A", 120302, 120302), (509, 509, "A", 120301, 120301),
    (510, 519, "A", 120303, 120303), (520, 524, "A", 120304, 120304), (525, 539, "A", 120305, 120305),
    (540, 599, "A", 120306, 120306),
    (600, 629, "P", 130206, 240001), (630, 699, "P", 130206, 240003),
    (700, 729, "P", 130202, 240007), (730, 749, "P", 130204, 240009), (750, 764, "P", 130203, 240008),
    (765, 799, "P", 130206, 240009),
    (800, 800, "P", 210101, 210101), (801, 819, "P", 210301, 210301), (820, 829, "A", 130205, 130205),
    (830, 838, "P", 210302, 210302), (839, 839, "A", 130205, 130205),
    (840, 845, "P", 210401, 210401), (846, 849, "P", 210502, 210502), (850, 852, "P", 210503, 210503),
    (853, 854, "P", 210501, 210501), (855, 859, "P", 210504, 210504), (860, 869, "P", 210601, 210601),
    (870, 879, "P", 210101, 210101), (880, 889, "P", 210102, 210102), (890, 899, "P", 210103, 210103),
    (900, 909, "P", 210201, 210201), (910, 919, "P", 210202, 210202), (920, 929, "P", 210203, 210203),
    (930, 949, "P", 220001, 220001), (950, 954, "P", 230001, 230001), (955, 963, "P", 230002, 230002),
    (964, 979, "P", 230003, 230003), (980, 989, "A", 140001, 140001), (990, 995, "P", 250001, 250001),
    (996, 999, "A", 130201, 130201),
    (1000, 1099, "A", 130401, 240009), (1100, 1299, "A", 130402, 240003),
    (1300, 1309, "A", 130201, 240009), (1310, 1319, "A", 130202, 240007),
    (1320, 1326, "A", 130203, 240008), (1327, 1329, "A", 130303, 130303),
    (1330, 1339, "A", 130403, 130403), (1340, 1343, "A", 130301, 130301), (1344, 1347, "A", 130302, 130302),
    (1348, 1349, "A", 130303, 130303), (1350, 1399, "A", 130206, 240009),
    (1400, 1469, "A", 130201, 240009), (1470, 1479, "A", 130202, 240007), (1480, 1489, "A", 130203, 240008),
    (1490, 1499, "A", 130201, 240009),
    (1500, 1509, "A", 130206, 240009), (1510, 1518, "A", 130106, 130106), (1519, 1569, "A", 130206, 240009),
    (1570, 1589, "A", 130206, 240010), (1590, 1593, "A", 130206, 240009), (1594, 1596, "A", 130202, 240007),
    (1597, 1599, "A", 130203, 240008),
    (1600, 1629, "P", 130206, 240005), (1630, 1639, "P", 130202, 240007), (1640, 1649, "P", 130203, 240008),
    (1650, 1659, "P", 130206, 240009), (1660, 1669, "P", 130206, 240006), (1670, 1709, "P", 130206, 240009),
    (1710, 1729, "P", 130206, 240004), (1730, 1735, "P", 130206, 240009), (1736, 1739, "P", 130206, 240010),
    (1740, 1740, "P", 130206, 240009), (1741, 1741, "P", 130206, 240010), (1742, 1742, "P", 130206, 240011),
    (1743, 1759, "P", 130206, 240009), (1760, 1791, "P", 130206, 240010),
    (1792, 1799, "P", 130206, 240009),
    (1800, 1889, "A", 210104, 210104), (1890, 1899, "P", 210106, 210106),
    (1900, 1989, "A", 210204, 210204), (1990, 1999, "P", 210206, 210206),
    (2000, 2099, "E", 320002, 0), (2100, 2149, "E", 311401, 0), (2150, 2199, "E", 310801, 0),
    (2200, 2279, "E", 330001, 0), (2280, 2284, "E", 330001, 0), (2285, 2289, "E", 330002, 0),
    (2290, 2299, "E", 330001, 0),
    (2300, 2374, "E", 310801, 0), (2375, 2379, "E", 330002, 0), (2380, 2449, "E", 310801, 0),
    (2450, 2479, "E", 310801, 0), (2480, 2489, "E", 340008, 0), (2490, 2499, "E", 340012, 0),
    (2500, 2599, "E", 320001, 0), (2600, 2619, "E", 310901, 0), (2620, 2649, "E", 311001, 0),
    (2650, 2699, "E", 311101, 0), (2700, 2789, "E", 310401, 0), (2790, 2791, "E", 311201, 0),
    (2792, 2794, "E", 311203, 0), (2795, 2799, "E", 340002, 0), (2800, 2849, "E", 310401, 0),
    (2850, 2859, "E", 340006, 0), (2860, 2869, "E", 340001, 0), (2870, 2879, "E", 340013, 0),
    (2880, 2999, "E", 310801, 0),
    (3000, 3099, "E", 310501, 0), (3100, 3199, "E", 310502, 0), (3200, 3959, "E", 310501, 0),
    (3960, 3969, "E", 310501, 0), (3970, 3979, "A", 130101, 130101), (3980, 3989, "A", 130105, 130105),
    (3990, 3999, "E", 310501, 0),
    (4000, 4099, "E", 310501, 0), (4100, 4129, "E", 310601, 0), (4130, 4149, "E", 310602, 0),
    (4150, 4159, "E", 310601, 0), (4160, 4169, "E", 310602, 0), (4170, 4199, "E", 310601, 0),
    (4200, 4319, "E", 310801, 0), (4320, 4329, "E", 330001, 0), (4330, 4339, "E", 310801, 0),
    (4340, 4359, "E", 330002, 0), (4360, 4509, "E", 310801, 0), (4510, 4519, "E", 330002, 0),
    (4520, 4819, "E", 310801, 0), (4820, 4869, "E", 310701, 0), (4870, 4879, "E", 311301, 0),
    (4880, 4889, "E", 310702, 0), (4890, 4999, "E", 310801, 0),
    (7000, 7089, "A", 130102, 130102), (7090, 7099, "A", 130103, 130103), (7100, 7999, "A", 130105, 130105),
    (8000, 8599, "E", 310101, 0), (8600, 8649, "E", 310401, 0), (8650, 8659, "E", 311101, 0),
    (8660, 8699, "E", 310401, 0), (8700, 8799, "E", 310101, 0), (8800, 8899, "E", 310401, 0),
    (8900, 8959, "E", 310101, 0), (8960, 8989, "E", 310201, 0), (8990, 8999, "E", 310301, 0),
]

SKR04 = [
    (1, 79, "A", 110001, 110001),
    (100, 142, "A", 120103, 120103), (143, 149, "A", 120101, 120101), (150, 169, "A", 120104, 120104),
    (170, 199, "A", 120105, 120105),
    (200, 399, "A", 120201, 120201), (400, 499, "A", 120202, 120202), (500, 699, "A", 120203, 120203),
    (700, 709, "A", 120204, 120204), (710, 799, "A", 120205, 120205),
    (800, 809, "A", 120301, 120301), (810, 819, "A", 120302, 120302), (820, 879, "A", 120303, 120303),
    (880, 899, "A", 120304, 120304), (900, 929, "A", 120305, 120305), (930, 999, "A", 120306, 120306),
    (1000, 1039, "A", 130101, 130101), (1040, 1079, "A", 130102, 130102), (1080, 1099, "A", 130103, 130103),
    (1100, 1179, "A", 130105, 130105), (1180, 1189, "A", 130106, 130106), (1190, 1199, "P", 240004, 240004),
    (1200, 1259, "A", 130201, 240009), (1260, 1279, "A", 130202, 240007), (1280, 1297, "A", 130203, 240008),
    (1298, 1299, "A", 130205, 130205),
    (1300, 1309, "A", 130206, 240009), (1310, 1339, "A", 130204, 240009), (1340, 1399, "A", 130206, 240009),
    (1400, 1439, "A", 130206, 240010), (1440, 1499, "A", 130206, 240009),
    (1500, 1504, "A", 130301, 130301), (1505, 1509, "A", 130302, 130302), (1510, 1599, "A", 130303, 130303),
    (1600, 1699, "A", 130401, 240009), (1700, 1899, "A", 130402, 240003),
    (1900, 1949, "A", 140001, 140001), (1950, 1959, "A", 150001, 150001), (1960, 1999, "A", 140001, 140001),
    (2000, 2009, "P", 210101, 210101), (2010, 2019, "P", 210102, 210102), (2020, 2049, "P", 210103, 210103),
    (2050, 2059, "P", 210201, 210201), (2060, 2069, "P", 210202, 210202), (2070, 2099, "P", 210203, 210203),
    (2100, 2179, "A", 210104, 210104), (2180, 2199, "P", 210106, 210106), (2200, 2499, "A", 210105, 210105),
    (2500, 2579, "A", 210204, 210204), (2580, 2599, "P", 210206, 210206), (2600, 2899, "A", 210205, 210205),
    (2900, 2909, "P", 210101, 210101), (2910, 2919, "P", 210301, 210301), (2920, 2929, "P", 210401, 210401),
    (2930, 2939, "P", 210501, 210501), (2940, 2949, "P", 210502, 210502), (2950, 2959, "P", 210503, 210503),
    (2960, 2969, "P", 210504, 210504), (2970, 2979, "P", 210601, 210601), (2980, 2999, "P", 220001, 220001),
    (3000, 3019, "P", 230001, 230001), (3020, 3059, "P", 230002, 230002), (3060, 3069, "P", 260001, 260001),
    (3070, 3099, "P", 230003, 230003),
    (3100, 3149, "P", 130206, 240001), (3150, 3249, "P", 130206, 240003), (3250, 3299, "P", 130206, 240004),
    (3300, 3349, "P", 130206, 240005), (3350, 3399, "P", 130206, 240006), (3400, 3449, "P", 130202, 240007),
    (3450, 3499, "P", 130203, 240008), (3500, 3699, "P", 130206, 240009), (3700, 3739, "P", 130206, 240010),
    (3740, 3759, "P", 130206, 240011), (3760, 3799, "P", 130206, 240009), (3800, 3899, "P", 130206, 240010),
    (3900, 3999, "P", 250001, 250001),
    (4000, 4599, "E", 310101, 0), (4600, 4799, "E", 310101, 0), (4800, 4819, "E", 310201, 0),
    (4820, 4829, "E", 310301, 0), (4830, 4999, "E", 310401, 0),
    (5000, 5899, "E", 310501, 0), (5900, 5999, "E", 310502, 0),
    (6000, 6099, "E", 310601, 0), (6100, 6199, "E", 310602, 0),
    (6200, 6269, "E", 310701, 0), (6270, 6299, "E", 310702, 0), (6300, 6999, "E", 310801, 0),
    (7000, 7009, "E", 310901, 0), (7010, 7099, "E", 311001, 0), (7100, 7189, "E", 311101, 0),
    (7190, 7191, "E", 311201, 0), (7192, 7193, "E", 311202, 0), (7194, 7199, "E", 311203, 0), (7200, 7299, "E", 311301, 0), (7300, 7389, "E", 311401, 0),
    (7390, 7399, "E", 311501, 0), (7400, 7499, "E", 320001, 0), (7500, 7599, "E", 320002, 0),
    (7600, 7649, "E", 330001, 0), (7650, 7699, "E", 330002, 0),
    (7700, 7729, "E", 340001, 0), (7730, 7739, "E", 340002, 0), (7740, 7779, "E", 340006, 0),
    (7780, 7789, "E", 340013, 0), (7790, 7799, "E", 340012, 0),
    (7800, 7899, "E", 340012, 0), (7900, 7999, "E", 310801, 0),
]

def find_rule(table, nr):
    for lo, hi, kind, akt, pas in table:
        if lo <= nr <= hi:
            return kind, akt, pas
    return None


def name_overrides(nr, name, kind, akt, pas):
    n = name.lower()
    if kind == "A" and 120000 <= akt < 130000:
        if "sammelposten" in n:
            akt = pas = 120210
        elif "rückdeckung" in n:
            akt = pas = 120307
        elif "im bau" in n:
            akt = pas = 120205
        elif "anzahlung" in n:
            akt = pas = 120105 if akt < 120200 else (120204 if akt < 120300 else akt)
    if 210400 < akt < 210600:
        for word, pos in (("kapitalrücklage", 210401), ("gesetzlich", 210501), ("anteile", 210502),
                          ("satzung", 210503), ("andere", 210504)):
            if word in n:
                akt = pas = pos
                break
    if kind == "P" and pas in (240009, 240010, 240011):
        # The thereof lines of the other liabilities follow what the account holds, not its
        # number range: wages and withholdings owed to employees (SKR04 3720, 3725) are no tax
        # liability, a contribution debt or a social-security account within the range of other
        # liabilities (SKR03 1759, SKR04 3796) is one of social security, excise duties are taxes.
        if re.search(r"soziale[nr]? sicherheit|sozialversicherung", n):
            pas = 240011
        elif re.search(r"steuer|\bust\b|betriebsst\.|finanzamt", n):
            pas = 240010
        else:
            pas = 240009
    if "latente steuern" in n:
        if "aktiv" in n:
            kind, akt, pas = "A", 150001, 150001
        else:
            kind, akt, pas = "P", 260001, 260001
    if kind == "E":
        if akt in (311101, 310901, 311001, 311401) and "verbundene" in n:
            akt = {311101: 311102, 310901: 310902, 311001: 311002, 311401: 311402}[akt]
        if akt == 310801 and re.search(r"abschreibung|afa\b", n) and not re.search(
                r"forderung|kalk|sonderposten|sopo|rücklage|verrechnet", n):
            akt = 310702 if "umlauf" in n else 310701
        if 340000 < akt < 350000:
            reserve = ("kapitalrücklage" if "kapitalrücklage" in n else
                       "gesetzlich" if "gesetzlich" in n else
                       "anteile" if "anteile" in n else
                       "satzung" if "satzung" in n else
                       "andere" if "andere" in n else "")
            if "vortrag" in n:
                akt = 340001
            elif "herabsetzung" in n:
                akt = 340007
            elif "ausschüttung" in n:
                akt = 340013
            elif "abführ" in n or "abgeführt" in n:
                akt = 340014
            elif "entnahme" in n and reserve:
                akt = {"kapitalrücklage": 340002, "gesetzlich": 340003, "anteile": 340004,
                       "satzung": 340005, "andere": 340006}[reserve]
            elif "einstellung" in n and reserve:
                akt = {"kapitalrücklage": 340008, "gesetzlich": 340009, "anteile": 340010,
                       "satzung": 340011, "andere": 340012}[reserve]
    if kind == "A" and akt == 130303 and "scheck" in n:
        akt = pas = 130403
    return kind, akt, pas


def vat(entry, kind, nr, name):
    """(Ust, VG, DATEV) of an account."""
    n = name.lower()
    tk = entry["taxkey"]
    auto = entry["auto"]
    income = kind == "E" and entry.get("income")
    if tk is not None:
        vg = {2: 2, 8: 2, 18: 2, 3: 1, 5: 1, 7: 1, 9: 1, 19: 1}.get(tk, 0)
        if vg == 0 and not (kind == "E" and re.search(r"\d{1,2} ?%", name)):
            return (0, 0), auto
        if vg == 0:
            # No key in the source, but a rate in the name: the rate decides; the source's
            # automatic flag stays.
            (ust, vg), _ = vat(dict(entry, taxkey=None), kind, nr, name)
            return (ust, vg), auto
        # The key's side: output tax for 2/3/5 (also on expenses that reduce it, the bad debts),
        # input tax otherwise.
        return ((2 if tk in (2, 3, 5) else 1), vg), auto
    # Accounts without a DATEV key in the sources: by name and kind.
    rate = re.search(r"(\d{1,2}) ?%", name)
    taxed_goods = re.search(r"erlös|eingang|einkauf|entnahme|verw|zwecke|leistung|lieferung", n)
    if kind == "E" and rate and ("steuer" not in n or taxed_goods):
        r = int(rate.group(1))
        vg = 2 if r in (5, 7) else (1 if r in (16, 19) else 0)
        if vg == 0:
            return (0, 0), False
        # The name says which tax the rate is: a purchase names its input tax (also the
        # section 13b purchases "ohne Vorsteuer und 19 % Umsatzsteuer"), a sale or bad debt only
        # the output tax, also where its position is an expense (assets sold at a loss).
        if re.search(r"vorsteuer|\bvst", n):
            return (1, vg), True
        if re.search(r"% ?(USt|Umsatzsteuer)", name):
            return (2, vg), True
        return ((2 if income else 1), vg), True
    return (0, 0), False


# A rate stated in an account name ("Erlöse 19 % USt", "Wareneingang 7 % Vorsteuer").
RATE_IN_NAME = re.compile(r"\d{1,2}(,\d)? ?% ?(USt|Umsatzsteuer|VSt|Vorsteuer)", re.I)


def proposal(kind, ust, vg, auto, name, income, ea):
    """(Ust, VG, automatic) as the chart ships them for the VAT automatic of a booking.

    In SKR03 and SKR04 the automatic revenue or expense account decides the VAT of a booking;
    the money, receivable, payable or other balance account on the other side must not cancel
    it. So every balance account is admitted (1); a balance account never carries 2, which the
    pair classification reads as input tax. The VAT accounts themselves stay not admitted (0): a
    booking on them is a correction without VAT, and a cash-basis client books them as income
    and expenses of its statement (EA above 399999), where 1 would read as input tax. Only
    automatic accounts propose a rate: those the
    sources flag, and the revenue and expense accounts whose name states their rate. A tax-free
    automatic account (intra-EU deliveries, exports, section 13b) is admitted with rate key 0, so
    that its bookings reach the tax-key rules. Other profit-and-loss accounts keep the VAT side
    of their DATEV key without a proposal (rent, office supplies: the user types the rate), and
    those without a key (wages, depreciation) stay not admitted."""
    if kind != "E":
        return (0 if ea > 399999 else 1), (vg if auto else 0), auto
    auto = auto or (vg != 0 and RATE_IN_NAME.search(name) is not None)
    if not auto:
        return ust, 0, False
    if ust == 0:
        ust = 2 if income or name.lower().startswith("erlös") else 1
    return ust, vg, True


def is_income(akt, name):
    if akt in (310101, 310201, 310301, 310401, 310901, 310902, 311001, 311002, 311101, 311102,
               311201, 311202, 311203, 320001, 340001, 340002, 340003, 340004, 340005, 340006, 340007):
        return True
    return False


def cash_position(kind, akt, pas, ust, vg, nr, name, entry):
    n = name.lower()
    if kind != "E":
        # Private accounts and the VAT accounts behave as in the cash-basis statement.
        if akt in (210104, 210105, 210204, 210205):
            if "wertabgabe" in n or "eigenverbrauch" in n:
                return 210120
            return 210110
        if akt in (210106, 210206):
            return 210130
        if re.search(r"einfuhr-? ?umsatzsteuer", n):
            # Import VAT is paid input tax, whether paid at once or deferred.
            return 529801
        if re.search(r"umsatzsteuerforderung|ust-forderung", n):
            # A refund claim on the tax office, not tax collected from customers.
            return 519901
        supplier_or_customer = re.search(r"verbindl|vblk|ford", n)
        if (akt == 130206 and pas == 240010 or akt == 130206 and "vorsteuer" in n) \
                and not n.startswith("umsatzsteuer") and not supplier_or_customer:
            if re.search(r"vorsteuer|\bvst", n):
                return 529801
        if pas == 240010 and "umsatzsteuer" in n:
            if re.search(r"vorauszahlung|vorjahr|frühere|fruehere|abzuführ", n):
                return 529901
            return 519801
        return akt if kind == "A" else pas
    income = is_income(akt, name)
    if 340000 < akt < 350000:
        # The appropriation of a corporation's profit has no place in a cash-basis statement.
        return 511001 if income else 523901
    if income:
        if "kfz" in n and re.search(r"nutzung|entnahme|wertabgabe|verw|zwecke au", n):
            return 517101
        if re.search(r"wertabgabe|entnahme|eigenverbrauch|zwecke au", n):
            return 517001
        if "anlage" in n and re.search(r"abg[aä]ng|verk|veräußerung|erlöse aus", n):
            return 515001
        if akt in (310901, 310902, 311001, 311002, 311101, 311102):
            return 511501
        if "13b" in n or "leistungsempfänger die umsatzsteuer schuldet" in n:
            return 512001
        if "kleinunternehmer" in n:
            return 513001
        if "provision" in n and ust == 2:
            return 510401
        if re.search(r"erlösschmälerung|skonti|boni|rabatt", n) and ust == 2:
            return 510801
        if ust == 2:
            return {1: 510101, 2: 510201}.get(vg, 510301)
        if "umsatzsteuervergütung" in n or "erstatt" in n and "steuer" in n:
            return 519901
        return 511001
    # Expenses.
    if re.search(r"gewerbe(ertrag)?steuer(?!lich)", n):
        # The trade tax is no business expense (section 4 (5b) EStG).
        return 210113
    if re.search(r"nicht abzugsf|nicht abziehbar|n\.abz", n) and "vorsteuer" not in n:
        if "geschenk" in n:
            return 210111
        if "bewirtung" in n:
            return 210112
        if "zins" in n:
            return 210115
        return 210113
    if akt == 310501:
        return 520101
    if akt == 310502:
        return 521001
    if akt == 310601:
        return 522101
    if akt == 310602:
        return 522201
    if akt in (310701, 310703):
        # The pool is dissolved in its own line (Kz 137); every other write-off of a low-value
        # asset is one of § 6 (2) EStG (Kz 132).
        if "sammelposten" in n:
            return 525201
        if "gwg" in n or "geringwertig" in n:
            return 525101
        if re.search(r"immat|firmenwert|geschäftswert|software|konzession", n):
            return 525401
        if re.search(r"gebäude|bauten|grundst", n):
            return 525301
        if "sonderabschreibung" in n or "7g" in n:
            return 526001
        return 525501
    if akt in (311401, 311402, 311501):
        return 527101
    if "anlage" in n and ("erlöse" in n or "verkauf" in n) and "abgang" not in n:
        return 515001
    if "anlage" in n and re.search(r"abg[aä]ng|restbuchwert", n):
        return 525001
    if "kfz" in n or "fahrzeug" in n or "pkw" in n:
        if "steuer" in n or "versicherung" in n or "maut" in n:
            return 523005
        if "leasing" in n:
            return 523003
        return 523001
    if re.search(r"fahrten zwischen wohnung|wohnung.*arbeit", n):
        return 523011
    if "doppelte haushalt" in n:
        return 523751
    if "arbeitszimmer" in n:
        return 523101
    if re.search(r"\bmiete|pacht", n) and "leasing" not in n and "einrichtung" not in n:
        return 523111
    if re.search(r"raumkosten|heizung|strom|gas|wasser|reinigung|instandhaltung betrieb|grundstück|räume", n):
        return 523121
    if "leasing" in n:
        return 523441
    if re.search(r"porto|telefon|telefax|büromaterial|bürobedarf|internet", n):
        return 523201
    if re.search(r"zeitschrift|bücher|fortbildung|fachliteratur", n):
        return 523301
    if re.search(r"rechts|beratung|buchführung|abschluss|abschluß|prüfung", n):
        return 523401
    if re.search(r"versicherung|beiträge|gebühren|abgaben", n):
        return 523421
    if re.search(r"\bwerb", n):
        return 523461
    if "geschenk" in n:
        return 523501
    if "bewirtung" in n:
        return 523601
    if "reisekosten" in n or "übernachtung" in n or "verpflegung" in n:
        return 523701
    return 523901


def gf(nr, akt, name):
    """(GF1, GF2, GF3, GF4): sole traders, partnerships, corporations, associations."""
    n = name.lower()
    corporation_only = (akt in (210301, 210401, 210501, 210502, 210503, 210504, 311201, 311202,
                                311203, 311501, 311502, 311503) or 340000 < akt < 350000
                        or "körperschaftsteuer" in n or "gezeichnetes kapital" in n
                        or "gewinnausschüttung" in n or "geschäftsführer" in n and "gesellschafter" in n)
    partner_only = akt in (210201, 210202, 210203, 210204, 210205, 210206, 210302) or "kommandit" in n
    sole_or_partnership = (akt in (210102, 210103, 210104, 210105, 210106, 210110, 210120, 210130)
                           or akt == 210101 and "gezeichnet" not in n
                           or "privat" in n and akt < 300000)
    retained_earnings = akt == 210601
    # Associations take the positions of sole traders (the same legal-form bit of the E-Bilanz).
    if corporation_only:
        return (False, False, True, False)
    if partner_only:
        return (False, True, False, False)
    if sole_or_partnership:
        return (True, True, False, True)
    if retained_earnings:
        return (False, True, True, False)
    return (True, True, True, True)


def kalk(name):
    n = name.lower()
    if "kalk" not in n:
        return 0
    if "verrechnet" in n:
        return 3
    return 2


# SKR03 accounts of everyday use that neither source holds (the DATEV numbers and names of the
# current edition), with their DATEV tax key and automatic flag.
SKR03_MORE = [
    (800, "Gezeichnetes Kapital", 0, False), (840, "Kapitalrücklage", 0, False),
    (846, "Gesetzliche Rücklage", 0, False),
    (850, "Rücklage für Anteile an einem herrschenden oder mehrheitlich beteiligten Unternehmen", 0, False),
    (851, "Satzungsmäßige Rücklagen", 0, False), (855, "Andere Gewinnrücklagen", 0, False),
    (860, "Gewinnvortrag vor Verwendung", 0, False), (868, "Verlustvortrag vor Verwendung", 0, False),
    (870, "Festkapital", 0, False), (880, "Variables Kapital", 0, False),
    (890, "Gesellschafter-Darlehen", 0, False), (900, "Kommandit-Kapital", 0, False),
    (910, "Verlustausgleichskonto", 0, False), (920, "Gesellschafter-Darlehen (Teilhafter)", 0, False),
    (320, "Pkw", 9, False), (350, "Lkw", 9, False),
    (485, "Wirtschaftsgüter größer 250 bis 1000 Euro (Sammelposten)", 9, False),
    (490, "Sonstige Betriebs- und Geschäftsausstattung", 9, False),
    (956, "Gewerbesteuerrückstellung", 0, False), (970, "Sonstige Rückstellungen", 0, False),
    (977, "Rückstellungen für Abschluss- und Prüfungskosten", 0, False),
    (1410, "Forderungen aus Lieferungen und Leistungen ohne Kontokorrent", 0, False),
    (1500, "Sonstige Vermögensgegenstände", 0, False), (1525, "Kautionen", 0, False),
    (1520, "Forderungen gegenüber Krankenkassen aus Aufwendungsausgleichsgesetz", 0, False),
    (1530, "Forderungen gegen Personal aus Lohn- und Gehaltsabrechnung", 0, False),
    (1548, "Vorsteuer im Folgejahr abziehbar", 0, False),
    (1550, "Darlehen", 0, False),
    (1577, "Abziehbare Vorsteuer nach # 13b UStG 19 %", 0, False),
    (1587, "Vorsteuer nach allgemeinen Durchschnittssätzen UStVA Kz. 63", 0, False),
    (1610, "Verbindlichkeiten aus Lieferungen und Leistungen ohne Kontokorrent", 0, False),
    (1700, "Sonstige Verbindlichkeiten", 0, False), (1705, "Darlehen", 0, False),
    (1710, "Erhaltene Anzahlungen (Verbindlichkeiten)", 0, False),
    (1730, "Kreditkartenabrechnung", 0, False),
    (1740, "Verbindlichkeiten aus Lohn und Gehalt", 0, False),
    (1741, "Verbindlichkeiten aus Lohn- und Kirchensteuer", 0, False),
    (1742, "Verbindlichkeiten im Rahmen der sozialen Sicherheit", 0, False),
    (1746, "Verbindlichkeiten aus Einbehaltungen", 0, False),
    (1755, "Lohn- und Gehaltsverrechnung", 0, False),
    (1759, "Voraussichtliche Beitragsschuld gegenüber den Sozialversicherungsträgern", 0, False),
    (1781, "Umsatzsteuer-Vorauszahlungen 1/11", 0, False),
    (1789, "Umsatzsteuer laufendes Jahr", 0, False),
    (1840, "Zuwendungen, Spenden", 0, False),
    (2150, "Aufwendungen aus Kursdifferenzen", 0, False),
    (2208, "Solidaritätszuschlag", 0, False),
    (2280, "Steuernachzahlungen Vorjahre für Steuern vom Einkommen und Ertrag", 0, False),
    (2285, "Steuernachzahlungen Vorjahre für sonstige Steuern", 0, False),
    (2300, "Sonstige Aufwendungen", 0, False),
    (2400, "Forderungsverluste (übliche Höhe)", 0, False),
    (2660, "Erträge aus Kursdifferenzen", 0, False),
    (3123, "Sonstige Leistungen eines im anderen EU-Land ansässigen Unternehmers 19 % Vorsteuer und 19 % Umsatzsteuer", 0, True),
    (3200, "Wareneingang", 0, False),
    (3736, "Erhaltene Skonti 19 % Vorsteuer", 9, True),
    (4100, "Löhne und Gehälter", 0, False), (4125, "Ehegattengehalt", 0, False),
    (4230, "Heizung", 9, False), (4290, "Grundstücksaufwendungen, betrieblich", 0, False),
    (4595, "Fremdfahrzeugkosten", 9, False),
    (4663, "Reisekosten Arbeitnehmer Fahrtkosten", 9, False),
    (4666, "Reisekosten Arbeitnehmer Übernachtungsaufwand", 9, False),
    (4670, "Reisekosten Unternehmer", 9, False),
    (4673, "Reisekosten Unternehmer Fahrtkosten", 9, False),
    (4674, "Reisekosten Unternehmer Verpflegungsmehraufwand", 0, False),
    (4676, "Reisekosten Unternehmer Übernachtungsaufwand", 9, False),
    (4964, "Aufwendungen für die zeitlich befristete Überlassung von Rechten (Lizenzen, Konzessionen)", 9, False),
    (4969, "Aufwendungen für Abraum- und Abfallbeseitigung", 9, False),
    (4970, "Nebenkosten des Geldverkehrs", 0, False),
    (8195, "Erlöse als Kleinunternehmer im Sinne des # 19 Abs. 1 UStG", 0, False),
    (8336, "Erlöse aus im anderen EU-Land steuerpflichtigen sonstigen Leistungen, für die der Leistungsempfänger die Umsatzsteuer schuldet", 0, True),
    (8338, "Erlöse aus im Drittland steuerbaren Leistungen, im Inland nicht steuerbare Umsätze", 0, True),
    (8519, "Provisionsumsätze 19 % USt", 3, True),
    (8590, "Verrechnete sonstige Sachbezüge (keine Waren)", 0, False),
    (8611, "Verrechnete sonstige Sachbezüge 19 % USt (z. B. Kfz-Gestellung)", 3, True),
    (8736, "Gewährte Skonti 19 % USt", 3, True),
    (8829, "Erlöse aus Verkäufen Sachanlagevermögen 19 % USt (bei Buchgewinn)", 3, True),
]


# The standard SKR03 accounts a small business uses, beyond the two sources and the list above:
# number, DATEV tax key (0 none, 2/3 output tax 7/19 %, 8/9 input tax 7/19 %), "A" for the DATEV
# automatic accounts, name; numbers and names of the current DATEV edition. A number that a
# source holds keeps the source's name.
SKR03_STANDARD = """
0010 0 - Entgeltlich erworbene Konzessionen, gewerbliche Schutzrechte und ähnliche Rechte und Werte sowie Lizenzen
0015 0 - Konzessionen
0020 0 - Gewerbliche Schutzrechte
0025 0 - Ähnliche Rechte und Werte
0030 0 - Lizenzen an gewerblichen Schutzrechten und ähnlichen Rechten und Werten
0035 0 - Geschäfts- oder Firmenwert
0038 0 - Anzahlungen auf Geschäfts- oder Firmenwert
0039 0 - Anzahlungen auf immaterielle Vermögensgegenstände
0043 0 - Selbst geschaffene immaterielle Vermögensgegenstände
0050 0 - Grundstücke, grundstücksgleiche Rechte und Bauten einschließlich der Bauten auf fremden Grundstücken
0060 0 - Grundstücke und grundstücksgleiche Rechte ohne Bauten
0065 0 - Unbebaute Grundstücke
0070 0 - Grundstücksgleiche Rechte (Erbbaurecht, Dauerwohnrecht)
0080 0 - Bauten auf eigenen Grundstücken und grundstücksgleichen Rechten
0085 0 - Grundstückswerte eigener bebauter Grundstücke
0100 0 - Fabrikbauten
0110 0 - Garagen
0111 0 - Außenanlagen für Geschäfts-, Fabrik- und andere Bauten
0112 0 - Hof- und Wegebefestigungen
0113 0 - Einrichtungen für Geschäfts-, Fabrik- und andere Bauten
0115 0 - Andere Bauten
0120 0 - Geschäfts-, Fabrik- und andere Bauten im Bau auf eigenen Grundstücken
0129 0 - Anzahlungen auf Geschäfts-, Fabrik- und andere Bauten auf eigenen Grundstücken
0140 0 - Wohnbauten
0150 0 - Wohnbauten im Bau auf eigenen Grundstücken
0159 0 - Anzahlungen auf Wohnbauten auf eigenen Grundstücken
0160 0 - Bauten auf fremden Grundstücken
0220 0 - Maschinengebundene Werkzeuge
0240 0 - Maschinelle Anlagen
0260 0 - Transportanlagen und ähnliche
0280 0 - Betriebsvorrichtungen
0290 0 - Technische Anlagen und Maschinen im Bau
0299 0 - Anzahlungen auf technische Anlagen und Maschinen
0300 0 - Andere Anlagen, Betriebs- und Geschäftsausstattung
0310 0 - Andere Anlagen
0450 0 - Einbauten in fremde Grundstücke
0460 0 - Gerüst- und Schalungsmaterial
0498 0 - Andere Anlagen, Betriebs- und Geschäftsausstattung im Bau
0499 0 - Anzahlungen auf andere Anlagen, Betriebs- und Geschäftsausstattung
0500 0 - Anteile an verbundenen Unternehmen (Anlagevermögen)
0505 0 - Ausleihungen an verbundene Unternehmen
0510 0 - Beteiligungen
0513 0 - Typisch stille Beteiligungen
0516 0 - Atypisch stille Beteiligungen
0517 0 - Andere Beteiligungen an Kapitalgesellschaften
0518 0 - Andere Beteiligungen an Personengesellschaften
0520 0 - Ausleihungen an Unternehmen, mit denen ein Beteiligungsverhältnis besteht
0525 0 - Wertpapiere des Anlagevermögens
0530 0 - Wertpapiere mit Gewinnbeteiligungsansprüchen
0535 0 - Festverzinsliche Wertpapiere
0540 0 - Sonstige Ausleihungen
0550 0 - Darlehen
0570 0 - Genossenschaftsanteile zum langfristigen Verbleib
0580 0 - Ausleihungen an Gesellschafter
0590 0 - Ausleihungen an nahe stehende Personen
0595 0 - Rückdeckungsansprüche aus Lebensversicherungen zum langfristigen Verbleib
0600 0 - Anleihen nicht konvertibel
0630 0 - Verbindlichkeiten gegenüber Kreditinstituten
0660 0 - Verbindlichkeiten gegenüber Kreditinstituten aus Teilzahlungsverträgen
0700 0 - Verbindlichkeiten gegenüber verbundenen Unternehmen
0730 0 - Verbindlichkeiten gegenüber Gesellschaftern
0750 0 - Verbindlichkeiten gegenüber Unternehmen, mit denen ein Beteiligungsverhältnis besteht
0801 0 - Ausstehende Einlagen auf das gezeichnete Kapital, nicht eingefordert
0820 0 - Ausstehende Einlagen auf das gezeichnete Kapital, eingefordert
0841 0 - Kapitalrücklage durch Ausgabe von Anteilen über Nennbetrag
0930 0 - Sonderposten mit Rücklageanteil, steuerfreie Rücklagen
0931 0 - Sonderposten mit Rücklageanteil nach # 6b EStG
0932 0 - Sonderposten mit Rücklageanteil, Rücklage für Ersatzbeschaffung
0950 0 - Rückstellungen für Pensionen und ähnliche Verpflichtungen
0955 0 - Steuerrückstellungen
0963 0 - Körperschaftsteuerrückstellung
0965 0 - Rückstellungen für Personalkosten
0966 0 - Rückstellungen zur Erfüllung der Aufbewahrungspflichten
0971 0 - Rückstellungen für unterlassene Aufwendungen für Instandhaltung, Nachholung in den ersten drei Monaten
0976 0 - Rückstellungen für drohende Verluste aus schwebenden Geschäften
0979 0 - Rückstellungen für Umweltschutz
0980 0 - Aktive Rechnungsabgrenzung
0986 0 - Damnum, Disagio
0990 0 - Passive Rechnungsabgrenzung
0996 0 - Pauschalwertberichtigung auf Forderungen mit einer Restlaufzeit bis zu 1 Jahr
0998 0 - Einzelwertberichtigungen auf Forderungen mit einer Restlaufzeit bis zu 1 Jahr
1010 0 - Nebenkasse 1
1020 0 - Nebenkasse 2
1210 0 - Bank 1
1220 0 - Bank 2
1230 0 - Bank 3
1240 0 - Bank 4
1250 0 - Bank 5
1300 0 - Wechsel aus Lieferungen und Leistungen
1330 0 - Schecks
1340 0 - Anteile an verbundenen Unternehmen (Umlaufvermögen)
1348 0 - Sonstige Wertpapiere
1370 0 - Verrechnungskonto für Gewinnermittlung # 4 Abs. 3 EStG, ergebniswirksam
1380 0 - Überleitungskonto Kostenstellen
1390 0 - Verrechnungskonto Ist-Versteuerung
1451 0 - Forderungen aus Lieferungen und Leistungen nach # 11 Abs. 1 Satz 2 EStG für # 4 Abs. 3 EStG
1460 0 - Zweifelhafte Forderungen
1470 0 - Forderungen aus Lieferungen und Leistungen gegen verbundene Unternehmen
1480 0 - Forderungen aus Lieferungen und Leistungen gegen Unternehmen, mit denen ein Beteiligungsverhältnis besteht
1490 0 - Forderungen aus Lieferungen und Leistungen gegen Gesellschafter
1501 0 - Sonstige Vermögensgegenstände, Restlaufzeit bis 1 Jahr
1502 0 - Sonstige Vermögensgegenstände, Restlaufzeit größer 1 Jahr
1503 0 - Forderungen gegen Vorstandsmitglieder und Geschäftsführer
1507 0 - Forderungen gegen Gesellschafter
1510 0 - Geleistete Anzahlungen auf Vorräte
1511 8 - Geleistete Anzahlungen 7 % Vorsteuer
1518 9 - Geleistete Anzahlungen 19 % Vorsteuer
1521 0 - Agenturwarenabrechnung
1540 0 - Steuerüberzahlungen
1542 0 - Steuererstattungsansprüche gegenüber anderen EU-Ländern
1543 0 - Forderungen an das Finanzamt aus abgeführtem Bauabzugsbetrag
1545 0 - Umsatzsteuerforderungen
1547 0 - Forderungen aus entrichteten Verbrauchsteuern
1549 0 - Körperschaftsteuerrückforderung
1560 0 - Aufzuteilende Vorsteuer
1561 0 - Aufzuteilende Vorsteuer 7 %
1562 0 - Aufzuteilende Vorsteuer aus innergemeinschaftlichem Erwerb
1565 0 - Aufzuteilende Vorsteuer 19 %
1567 0 - Aufzuteilende Vorsteuer nach den ## 13a und 13b UStG
1570 0 - Abziehbare Vorsteuer
1574 0 - Abziehbare Vorsteuer aus innergemeinschaftlichem Erwerb 19 %
1585 0 - Abziehbare Vorsteuer aus der Auslagerung von Gegenständen aus einem Umsatzsteuerlager
1593 0 - Verrechnungskonto erhaltene Anzahlungen bei Buchung über Debitorenkonto
1624 0 - Verbindlichkeiten aus Lieferungen und Leistungen für Investitionen für # 4 Abs. 3 EStG
1630 0 - Verbindlichkeiten aus Lieferungen und Leistungen gegenüber verbundenen Unternehmen
1640 0 - Verbindlichkeiten aus Lieferungen und Leistungen gegenüber Unternehmen, mit denen ein Beteiligungsverhältnis besteht
1650 0 - Verbindlichkeiten aus Lieferungen und Leistungen gegenüber Gesellschaftern
1660 0 - Schuldwechsel
1701 0 - Sonstige Verbindlichkeiten, Restlaufzeit bis 1 Jahr
1702 0 - Sonstige Verbindlichkeiten, Restlaufzeit 1 bis 5 Jahre
1703 0 - Sonstige Verbindlichkeiten, Restlaufzeit größer 5 Jahre
1704 0 - Sonstige Verbindlichkeiten nach # 11 Abs. 2 Satz 2 EStG für # 4 Abs. 3 EStG
1706 0 - Darlehen, Restlaufzeit bis 1 Jahr
1707 0 - Darlehen, Restlaufzeit 1 bis 5 Jahre
1708 0 - Darlehen, Restlaufzeit größer 5 Jahre
1711 2 - Erhaltene, versteuerte Anzahlungen 7 % USt (Verbindlichkeiten)
1718 3 - Erhaltene, versteuerte Anzahlungen 19 % USt (Verbindlichkeiten)
1731 0 - Agenturwarenabrechnung (Verbindlichkeiten)
1732 0 - Erhaltene Kautionen
1736 0 - Verbindlichkeiten aus Betriebssteuern und -abgaben
1747 0 - Verbindlichkeiten für Verbrauchsteuern
1748 0 - Verbindlichkeiten für Einbehaltungen von Arbeitnehmern
1749 0 - Verbindlichkeiten an das Finanzamt aus abzuführendem Bauabzugsbetrag
1750 0 - Verbindlichkeiten aus Vermögensbildung
1756 0 - Lohn- und Gehaltsverrechnung nach # 11 Abs. 2 Satz 2 EStG für # 4 Abs. 3 EStG
1760 0 - Umsatzsteuer nicht fällig
1761 0 - Umsatzsteuer nicht fällig 7 %
1762 0 - Umsatzsteuer nicht fällig aus im Inland steuerpflichtigen EU-Lieferungen
1763 0 - Umsatzsteuer nicht fällig aus im Inland steuerpflichtigen EU-Lieferungen 19 %
1764 0 - Umsatzsteuer nicht fällig aus im anderen EU-Land steuerpflichtigen Lieferungen
1766 0 - Umsatzsteuer nicht fällig 19 %
1767 0 - Umsatzsteuer aus im anderen EU-Land steuerpflichtigen Lieferungen
1768 0 - Umsatzsteuer aus im anderen EU-Land steuerpflichtigen sonstigen Leistungen und Werklieferungen
1769 0 - Umsatzsteuer aus der Auslagerung von Gegenständen aus einem Umsatzsteuerlager
1770 0 - Umsatzsteuer
1774 0 - Umsatzsteuer aus innergemeinschaftlichem Erwerb 19 %
1777 0 - Umsatzsteuer aus im Inland steuerpflichtigen EU-Lieferungen
1778 0 - Umsatzsteuer aus im Inland steuerpflichtigen EU-Lieferungen 19 %
1779 0 - Umsatzsteuer aus innergemeinschaftlichem Erwerb ohne Vorsteuerabzug
1782 0 - Nachsteuer, UStVA Kz. 65
1783 0 - In Rechnung unrichtig oder unberechtigt ausgewiesene Steuerbeträge, UStVA Kz. 69
1784 0 - Umsatzsteuer aus innergemeinschaftlichem Erwerb von Neufahrzeugen von Lieferanten ohne USt-IdNr.
1792 0 - Sonstige Verrechnungskonten (Interimskonten)
1793 0 - Verrechnungskonto geleistete Anzahlungen bei Buchung über Kreditorenkonto
1796 0 - Ausgegebene Geschenkgutscheine
1860 0 - Grundstücksaufwand
1869 0 - Grundstücksaufwand (Umsatzsteuerschlüssel möglich)
1870 0 - Grundstücksertrag
1879 0 - Grundstücksertrag (Umsatzsteuerschlüssel möglich)
1880 0 - Unentgeltliche Wertabgaben
1900 0 - Privatentnahmen allgemein (Teilhafter)
1990 0 - Privateinlagen (Teilhafter)
2001 0 - Außerordentliche Aufwendungen finanzwirksam
2005 0 - Außerordentliche Aufwendungen nicht finanzwirksam
2103 0 - Steuerlich abzugsfähige andere Nebenleistungen zu Steuern
2104 0 - Steuerlich nicht abzugsfähige andere Nebenleistungen zu Steuern
2108 0 - Zinsaufwendungen ## 233a bis 237 AO Personensteuern
2109 0 - Zinsaufwendungen an verbundene Unternehmen
2113 0 - Nicht abzugsfähige Schuldzinsen gemäß # 4 Abs. 4a EStG (Hinzurechnungsbetrag)
2126 0 - Zinsen zur Finanzierung des Anlagevermögens
2127 0 - Renten und dauernde Lasten aus Gründung oder Erwerb des Betriebs
2128 0 - Zinsaufwendungen an Mitunternehmer für die Hingabe von Kapital # 15 EStG
2141 0 - Kreditprovisionen und Verwaltungskostenbeiträge
2142 0 - Zinsanteil der Zuführungen zu Pensionsrückstellungen
2143 0 - Zinsaufwendungen aus der Abzinsung von Verbindlichkeiten
2144 0 - Zinsaufwendungen aus der Abzinsung von Rückstellungen
2145 0 - Zinsaufwendungen aus der Abzinsung von Pensionsrückstellungen
2203 0 - Körperschaftsteuer für Vorjahre
2204 0 - Körperschaftsteuererstattungen für Vorjahre
2210 0 - Solidaritätszuschlagerstattungen für Vorjahre
2307 0 - Sonstige Aufwendungen betriebsfremd und regelmäßig
2309 0 - Sonstige Aufwendungen unregelmäßig
2311 0 - Anlagenabgänge immaterielle Vermögensgegenstände (Restbuchwert bei Buchverlust)
2312 0 - Anlagenabgänge Finanzanlagen (Restbuchwert bei Buchverlust)
2316 0 - Anlagenabgänge immaterielle Vermögensgegenstände (Restbuchwert bei Buchgewinn)
2317 0 - Anlagenabgänge Finanzanlagen (Restbuchwert bei Buchgewinn)
2325 0 - Verluste aus dem Abgang von Gegenständen des Umlaufvermögens (außer Vorräte)
2340 0 - Einstellungen in Sonderposten mit Rücklageanteil
2345 0 - Einstellungen in Sonderposten mit Rücklageanteil (Sonderabschreibungen)
2381 0 - Zuwendungen, Spenden für wissenschaftliche und kulturelle Zwecke
2382 0 - Zuwendungen, Spenden für mildtätige Zwecke
2383 0 - Zuwendungen, Spenden für kirchliche, religiöse und gemeinnützige Zwecke
2384 0 - Zuwendungen, Spenden an politische Parteien
2385 0 - Nicht abziehbare Hälfte der Aufsichtsratsvergütungen
2386 0 - Abziehbare Aufsichtsratsvergütungen
2402 0 - Forderungsverluste aus steuerfreien EU-Lieferungen (übliche Höhe)
2406 3 A Forderungsverluste 19 % USt (übliche Höhe)
2430 0 - Forderungsverluste, unüblich hoch
2451 0 - Einstellungen in die Einzelwertberichtigung zu Forderungen
2510 0 - Außerordentliche Erträge finanzwirksam
2620 0 - Erträge aus anderen Wertpapieren und Ausleihungen des Finanzanlagevermögens
2658 0 - Zinserträge # 233a AO Sonderfall Anlage A KSt
2705 0 - Sonstige Erträge betrieblich und regelmäßig
2707 0 - Sonstige Erträge betriebsfremd und regelmäßig
2709 0 - Sonstige Erträge unregelmäßig
2711 0 - Erträge aus Zuschreibungen des immateriellen Anlagevermögens
2712 0 - Erträge aus Zuschreibungen des Finanzanlagevermögens
2731 0 - Erträge aus Herabsetzung der Einzelwertberichtigung zu Forderungen
2740 0 - Erträge aus der Auflösung von Sonderposten mit Rücklageanteil (steuerfreie Rücklagen)
2760 0 - Erträge aus der Aktivierung unentgeltlich erworbener Vermögensgegenstände
2890 0 - Verrechneter kalkulatorischer Unternehmerlohn
2891 0 - Verrechnete kalkulatorische Miete und Pacht
2892 0 - Verrechnete kalkulatorische Zinsen
2893 0 - Verrechnete kalkulatorische Abschreibungen
2894 0 - Verrechnete kalkulatorische Wagnisse
2895 0 - Verrechneter kalkulatorischer Lohn für unentgeltliche Mitarbeiter
3106 9 A Fremdleistungen 19 % Vorsteuer
3108 8 A Fremdleistungen 7 % Vorsteuer
3109 0 - Fremdleistungen ohne Vorsteuer
3115 0 A Leistungen eines im Ausland ansässigen Unternehmers 7 % Vorsteuer und 7 % Umsatzsteuer
3125 0 A Leistungen eines im Ausland ansässigen Unternehmers 19 % Vorsteuer und 19 % Umsatzsteuer
3130 0 A Bauleistungen eines im Inland ansässigen Unternehmers ohne Vorsteuer und 7 % Umsatzsteuer
3135 0 A Leistungen eines im Ausland ansässigen Unternehmers ohne Vorsteuer und 7 % Umsatzsteuer
3140 0 A Bauleistungen eines im Inland ansässigen Unternehmers ohne Vorsteuer und 19 % Umsatzsteuer
3145 0 A Leistungen eines im Ausland ansässigen Unternehmers ohne Vorsteuer und 19 % Umsatzsteuer
3150 0 - Erhaltene Skonti aus Leistungen, für die als Leistungsempfänger die Steuer nach # 13b UStG geschuldet wird
3160 0 A Leistungen nach # 13b UStG mit Vorsteuerabzug
3165 0 A Leistungen nach # 13b UStG ohne Vorsteuerabzug
3430 0 A Innergemeinschaftlicher Erwerb ohne Vorsteuerabzug 7 % Umsatzsteuer
3435 0 A Innergemeinschaftlicher Erwerb ohne Vorsteuerabzug 19 % Umsatzsteuer
3551 0 - Wareneingang im Drittland steuerbar
3552 0 - Erwerb als erster Abnehmer innerhalb eines Dreiecksgeschäftes
3553 0 A Erwerb als letzter Abnehmer innerhalb eines Dreiecksgeschäftes 19 % Vorsteuer und 19 % Umsatzsteuer
3558 0 - Wareneingang im anderen EU-Land steuerbar
3560 0 A Waren aus einem Umsatzsteuerlager, # 13a UStG 7 % Vorsteuer und 7 % Umsatzsteuer
3565 0 A Waren aus einem Umsatzsteuerlager, # 13a UStG 19 % Vorsteuer und 19 % Umsatzsteuer
3700 0 - Nachlässe
3710 8 A Nachlässe 7 % Vorsteuer
3714 0 A Nachlässe aus innergemeinschaftlichem Erwerb 7 % Vorsteuer und 7 % Umsatzsteuer
3715 0 A Nachlässe aus innergemeinschaftlichem Erwerb 19 % Vorsteuer und 19 % Umsatzsteuer
3720 9 A Nachlässe 19 % Vorsteuer
3730 0 - Erhaltene Skonti
3745 0 A Erhaltene Skonti aus steuerfreiem innergemeinschaftlichem Erwerb
3769 0 - Erhaltene Boni
3770 0 - Erhaltene Rabatte
4124 0 - Geschäftsführergehälter der GmbH-Gesellschafter
4127 0 - Geschäftsführergehälter
4128 0 - Vergütungen an angestellte Mitunternehmer # 15 EStG
4137 0 - Gesetzliche soziale Aufwendungen für Mitunternehmer # 15 EStG
4141 0 - Sonstige soziale Abgaben
4144 0 - Soziale Abgaben für Minijobber
4146 0 - Freiwillige Zuwendungen
4155 0 - Zuschüsse der Agenturen für Arbeit (Haben)
4160 0 - Versorgungskassen
4168 0 - Aufwendungen für Altersversorgung für Mitunternehmer # 15 EStG
4169 0 - Aufwendungen für Unterstützung
4195 0 - Löhne für Minijobs
4197 0 - Abfindungen an Arbeitnehmer
4219 0 - Vergütungen an Mitunternehmer für die mietweise Überlassung ihrer Wirtschaftsgüter # 15 EStG
4228 9 - Miet- und Pachtnebenkosten (gewerbesteuerlich nicht zu berücksichtigen)
4229 0 - Vergütungen an Mitunternehmer für die pachtweise Überlassung ihrer Wirtschaftsgüter # 15 EStG
4270 0 - Abgaben für betrieblich genutzten Grundbesitz
4287 9 - Aufwendungen für ein häusliches Arbeitszimmer (abziehbarer Anteil)
4300 0 - Nicht abziehbare Vorsteuer
4366 0 - Versicherungen für Gebäude
4370 0 - Netto-Prämie für Rückdeckung künftiger Versorgungsleistungen
4590 0 - Kfz-Kosten für betrieblich genutzte zum Privatvermögen gehörende Kraftfahrzeuge
4631 9 - Sachzuwendungen und Dienstleistungen an Arbeitnehmer
4632 9 - Geschenke abzugsfähig mit # 37b EStG
4633 0 - Pauschale Steuer für Geschenke und Zuwendungen abzugsfähig
4636 0 - Geschenke nicht abzugsfähig mit # 37b EStG
4637 0 - Pauschale Steuer für Geschenke und Zuwendungen nicht abzugsfähig
4639 9 - Zugaben mit # 37b EStG
4672 0 - Reisekosten Unternehmer (nicht abziehbarer Anteil)
4833 0 - Abschreibungen auf den Gebäudeteil des häuslichen Arbeitszimmers
4853 0 - Kürzung der Anschaffungs- oder Herstellungskosten gemäß # 7g Abs. 2 EStG (ohne Kfz)
4854 0 - Kürzung der Anschaffungs- oder Herstellungskosten gemäß # 7g Abs. 2 EStG (für Kfz)
4862 0 - Abschreibungen auf den Sammelposten Wirtschaftsgüter
4865 0 - Außerplanmäßige Abschreibungen auf aktivierte, geringwertige Wirtschaftsgüter
4961 9 - Pacht (bewegliche Wirtschaftsgüter)
4963 9 - Aufwendungen für gemietete oder gepachtete bewegliche Wirtschaftsgüter, die gewerbesteuerlich hinzuzurechnen sind
7000 0 - Unfertige Erzeugnisse und Leistungen (Bestand)
7050 0 - Unfertige Erzeugnisse (Bestand)
7080 0 - Unfertige Leistungen (Bestand)
7090 0 - In Ausführung befindliche Bauaufträge
7095 0 - In Arbeit befindliche Aufträge
7100 0 - Fertige Erzeugnisse und Waren (Bestand)
7110 0 - Fertige Erzeugnisse (Bestand)
7140 0 - Waren (Bestand)
8105 0 A Steuerfreie Umsätze nach # 4 Nr. 12 UStG (Vermietung und Verpachtung)
8140 0 A Steuerfreie Umsätze Offshore usw.
8160 0 A Steuerfreie Umsätze ohne Vorsteuerabzug zum Gesamtumsatz gehörend
8196 3 A Erlöse aus Geldspielautomaten 19 % USt
8337 0 A Erlöse aus Leistungen, für die der Leistungsempfänger die Steuer nach # 13b UStG schuldet
8570 0 - Provision, sonstige Erträge
8614 0 - Verrechnete sonstige Sachbezüge ohne Umsatzsteuer
8625 0 A Sonstige Erlöse betrieblich und regelmäßig, steuerfrei (z. B. # 4 Nr. 2-7 UStG)
8630 2 A Sonstige Erlöse betrieblich und regelmäßig 7 % USt
8640 3 A Sonstige Erlöse betrieblich und regelmäßig 19 % USt
8660 0 - Erlöse Zinsen und Diskontspesen aus verbundenen Unternehmen
8705 0 A Erlösschmälerungen aus steuerfreien Umsätzen # 4 Nr. 1a UStG
8724 0 A Erlösschmälerungen aus steuerfreien innergemeinschaftlichen Lieferungen
8730 0 - Gewährte Skonti
8741 0 A Gewährte Skonti aus Leistungen, für die der Leistungsempfänger die Umsatzsteuer nach # 13b UStG schuldet
8742 0 A Gewährte Skonti aus Erlösen aus im anderen EU-Land steuerpflichtigen Leistungen
8743 0 A Gewährte Skonti aus steuerfreien innergemeinschaftlichen Lieferungen # 4 Nr. 1b UStG
8746 2 A Gewährte Skonti aus im Inland steuerpflichtigen EU-Lieferungen 7 % USt
8748 3 A Gewährte Skonti aus im Inland steuerpflichtigen EU-Lieferungen 19 % USt
8769 0 - Gewährte Boni
8770 0 - Gewährte Rabatte
8817 0 - Erlöse aus Verkäufen immaterieller Vermögensgegenstände des Anlagevermögens (bei Buchverlust)
8818 0 - Erlöse aus Verkäufen Finanzanlagen (bei Buchverlust)
8837 0 - Erlöse aus Verkäufen immaterieller Vermögensgegenstände des Anlagevermögens (bei Buchgewinn)
8838 0 - Erlöse aus Verkäufen Finanzanlagen (bei Buchgewinn)
8906 0 - Verwendung von Gegenständen für Zwecke außerhalb des Unternehmens ohne USt
8918 0 - Verwendung von Gegenständen für Zwecke außerhalb des Unternehmens ohne USt (Telefon-Nutzung)
8929 0 - Unentgeltliche Erbringung einer sonstigen Leistung ohne USt
8932 2 A Unentgeltliche Erbringung einer sonstigen Leistung 7 % USt
8975 0 - Bestandsveränderungen in Ausführung befindliche Bauaufträge
8977 0 - Bestandsveränderungen in Arbeit befindliche Aufträge
"""


# SKR04 accounts of everyday use that came after the 2005 edition of the gnucash tree and that
# kivitendo does not hold (the DATEV numbers and names of the current edition), with their DATEV
# tax key and automatic flag; each is the counterpart of an SKR03 account above or in the sources.
SKR04_MORE = [
    (1369, "Forderungen gegenüber Krankenkassen aus Aufwendungsausgleichsgesetz", 0, False),
    (1610, "Nebenkasse 1", 0, False),
    (1620, "Nebenkasse 2", 0, False),
    (1810, "Bank 1", 0, False),
    (1820, "Bank 2", 0, False),
    (1830, "Bank 3", 0, False),
    (1840, "Bank 4", 0, False),
    (1850, "Bank 5", 0, False),
    (6035, "Löhne für Minijobs", 0, False),
    (6171, "Soziale Abgaben für Minijobber", 0, False),
    (4336, "Erlöse aus im anderen EU-Land steuerpflichtigen sonstigen Leistungen, für die der Leistungsempfänger die Umsatzsteuer schuldet", 0, True),
    (6264, "Abschreibungen auf den Sammelposten Wirtschaftsgüter", 0, False),
    (6611, "Geschenke abzugsfähig mit # 37b EStG", 9, False),
    (6612, "Pauschale Steuer für Geschenke und Zuwendungen abzugsfähig", 0, False),
    (6621, "Geschenke nicht abzugsfähig mit # 37b EStG", 0, False),
    (6622, "Pauschale Steuer für Geschenke und Zuwendungen nicht abzugsfähig", 0, False),
    (6629, "Zugaben mit # 37b EStG", 9, False),
    (6837, "Aufwendungen für die zeitlich befristete Überlassung von Rechten (Lizenzen, Konzessionen)", 9, False),
]


def skr03_standard():
    accounts = []
    for line in SKR03_STANDARD.strip().splitlines():
        nr, taxkey, auto, name = line.split(" ", 3)
        accounts.append((int(nr), name, int(taxkey), auto == "A"))
    return accounts


SKR03_STANDARD_LIST = skr03_standard()


# Names of today's charts where the sources carry an older or abbreviated one ("16 %" for a
# general-rate account, "410 EUR" for the low-value assets of § 6 (2) EStG, abbreviations that
# hide the kind of tax). Each name follows its twin in the other chart or its siblings in the
# same source (e.g. SKR03 3715 "Nachlässe aus innergemeinschaftlichem Erwerb 19 % Vorsteuer und
# 19 % Umsatzsteuer", 3130/3140 "Bauleistungen eines im Inland ansässigen Unternehmers ...";
# SKR04 1402/1403, 3802/3803); the numbers stay.
CURRENT_NAMES = {
    "03": {
        480: "Geringwertige Wirtschaftsgüter",
        1572: "Abziehbare Vorsteuer aus innergemeinschaftlichem Erwerb",
        1573: "Abziehbare Vorsteuer aus innergemeinschaftlichem Erwerb 16 %",
        1576: "Abziehbare Vorsteuer 19 %",
        1577: "Abziehbare Vorsteuer nach allgemeinen Durchschnittssätzen UStVA Kz. 63",
        1578: "Abziehbare Vorsteuer nach # 13b UStG",
        1584: "Abziehbare Vorsteuer aus innergem. Erwerb von Neufahrzeugen von Lieferanten ohne "
              "USt-IdNr.",
        1772: "Umsatzsteuer aus innergemeinschaftlichem Erwerb",
        1773: "Umsatzsteuer aus innergemeinschaftlichem Erwerb 16 %",
        1785: "Umsatzsteuer nach # 13b UStG",
        1787: "Umsatzsteuer nach # 13b UStG 19 %",
        3110: "Bauleistungen eines im Inland ansässigen Unternehmers 7 % Vorsteuer und 7 % "
              "Umsatzsteuer",
        3120: "Bauleistungen eines im Inland ansässigen Unternehmers 19 % Vorsteuer und 19 % "
              "Umsatzsteuer",
        3420: "Innergemeinschaftlicher Erwerb 7 % Vorsteuer und 7 % Umsatzsteuer",
        3425: "Innergemeinschaftlicher Erwerb 19 % Vorsteuer und 19 % Umsatzsteuer",
        3440: "Innergemeinschaftlicher Erwerb von Neufahrzeugen von Lieferanten ohne USt-IdNr. "
              "19 % VSt und USt",
        3550: "Steuerfreier innergemeinschaftlicher Erwerb",
    },
    "04": {
        1432: "Abziehbare Vorsteuer aus innergem. Erwerb von Neufahrzeugen von Lieferanten ohne "
              "USt-IdNr.",
        1484: "Abziehbare Vorsteuer aus innergem. Erwerb von Neufahrzeugen von Lieferanten ohne "
              "USt-IdNr.",
        3834: "Umsatzsteuer aus innergemeinschaftlichem Erwerb von Neufahrzeugen von Lieferanten "
              "ohne USt-IdNr.",
        5420: "Innergemeinschaftlicher Erwerb 7 % Vorsteuer und 7 % Umsatzsteuer",
        5425: "Innergemeinschaftlicher Erwerb 19 % Vorsteuer und 19 % Umsatzsteuer",
        5430: "Innergemeinschaftlicher Erwerb ohne Vorsteuerabzug und 7 % Umsatzsteuer",
        5435: "Innergemeinschaftlicher Erwerb ohne Vorsteuerabzug und 19 % Umsatzsteuer",
        5440: "Innergemeinschaftlicher Erwerb von Neufahrzeugen von Lieferanten ohne USt-IdNr. "
              "19 % VSt und USt",
        5550: "Steuerfreier innergemeinschaftlicher Erwerb",
        5915: "Leistungen eines im Ausland ansässigen Unternehmers 7 % Vorsteuer und 7 % "
              "Umsatzsteuer",
        5920: "Bauleistungen eines im Inland ansässigen Unternehmers 19 % Vorsteuer und 19 % "
              "Umsatzsteuer",
        5925: "Leistungen eines im Ausland ansässigen Unternehmers 19 % Vorsteuer und 19 % "
              "Umsatzsteuer",
        5940: "Bauleistungen eines im Inland ansässigen Unternehmers ohne Vorsteuer und 19 % "
              "Umsatzsteuer",
        5945: "Leistungen eines im Ausland ansässigen Unternehmers ohne Vorsteuer und 19 % "
              "Umsatzsteuer",
    },
}

# The intra-EU acquisitions and § 13b services: their tax is computed on top of the net amount
# (acquisition or § 13b tax and, where deductible, the same input tax), never taken out of it. A
# rate proposal would make the VAT automatic read the amount as gross with input tax, so these
# accounts propose none; they stay automatic accounts admitted for input tax, and their key
# account (rahmen_steuerkonten.txt, rows of kind 5) or the question on the acquisition gives the
# key and its rate.
ON_TOP = {
    "03": {3110, 3115, 3120, 3123, 3125, 3130, 3135, 3140, 3145, 3160, 3165, 3420, 3425, 3430,
           3435, 3440, 3553, 3560},
    "04": {5420, 5425, 5430, 5435, 5440, 5910, 5915, 5920, 5925, 5930, 5935, 5940, 5945},
}


def accounts_of(chart, kivi, gnucash):
    merged = {}
    if chart == "03":
        for nr, name, taxkey, auto in SKR03_STANDARD_LIST + SKR03_MORE:
            merged[nr] = {"name": name, "taxkey": taxkey, "auto": auto, "category": ""}
    if chart == "04":
        for nr, name, taxkey, auto in SKR04_MORE:
            merged[nr] = {"name": name, "taxkey": taxkey, "auto": auto, "category": ""}
    for nr, e in gnucash.items():
        merged[nr] = dict(e)
    for nr, e in kivi.items():
        merged[nr] = dict(e)
    table = SKR03 if chart == "03" else SKR04
    rows = []
    for nr in sorted(merged):
        e = merged[nr]
        name = clean(CURRENT_NAMES[chart].get(nr) or
                     re.sub(r"^(\d{4}|\d{2}\.|[a-z]\))\s+", "", e["name"]))
        if e["taxkey"] in (3, 9) and re.search(r"16 ?%", name):
            # The sources still carry the names of the 16 % years for the general-rate accounts.
            name = re.sub(r"16 ?%", "19 %", name)
        if not name or re.search(r"Ingangsetzung|Währungsumstellung", name):
            continue
        rule = find_rule(table, nr)
        if rule is None:
            continue
        kind, akt, pas = rule
        kind, akt, pas = name_overrides(nr, name, kind, akt, pas)
        e["income"] = kind == "E" and is_income(akt, name)
        (ust, vg), auto = vat(e, kind, nr, name)
        if kind == "E":
            pas = akt
            bp = akt
        else:
            bp = akt if kind == "A" else pas
        ea = cash_position(kind, akt, pas, ust, vg, nr, name, e)
        ust, vg, auto = proposal(kind, ust, vg, auto, name, e["income"], ea)
        if nr in ON_TOP[chart]:
            ust, vg, auto = 1, 0, True
        rows.append({"nr": nr, "text": name, "akt": akt, "abp": std(akt), "pass": pas,
                     "pbp": std(pas), "bp": bp, "klasse": nr // 100, "ust": ust, "vg": vg,
                     "gf": gf(nr, akt, name), "datev": "A" if auto else "", "kalk": kalk(name),
                     "ea": ea})
    return rows


# Class 9 of both charts (the same numbers in SKR03 and SKR04): the carry-forward accounts, the
# statistical accounts of the DATEV edition that a small business uses (key figures, the notes'
# contingent liabilities and other obligations, transitory items and client money, the VAT split
# of the cash-basis receivables and payables), the off-balance-sheet investment deduction of
# section 7g EStG and the profit-and-loss account 9999 that the program closes the year on. They
# have no statement position (all positions 0); only the investment deduction and its addition
# count in the cash-basis statement, on its lines for them. 9000, 9008, 9009 and 9090 are also in
# both sources.
CLASS9 = [
    (9000, "Saldenvorträge Sachkonten", 0),
] + [(nr, "Saldenvorträge Sachkonten", 0) for nr in range(9001, 9008)] + [
    (9008, "Saldenvorträge Debitoren", 0),
    (9009, "Saldenvorträge Kreditoren", 0),
    (9090, "Summenvortragskonto", 0),
    (9101, "Verkaufstage", 0),
    (9102, "Anzahl der Barkunden", 0),
    (9103, "Beschäftigte Personen", 0),
    (9104, "Unbezahlte Personen", 0),
    (9105, "Verkaufsstellen", 0),
    (9106, "Geschäftsraum m²", 0),
    (9107, "Verkaufsraum m²", 0),
    (9116, "Anzahl Rechnungen", 0),
    (9117, "Anzahl Kreditkunden monatlich", 0),
    (9118, "Anzahl Kreditkunden aufgelaufen", 0),
    (9120, "Erweiterungsinvestitionen", 0),
    (9135, "Auftragseingang im Geschäftsjahr", 0),
    (9140, "Auftragsbestand", 0),
    (9190, "Gegenkonto für statistische Mengeneinheiten", 0),
    (9199, "Gegenkonto zu Konten 9120, 9135-9140", 0),
    (9210, "Produktive Löhne", 0),
    (9219, "Gegenkonto zu 9210", 0),
    (9260, "Kurzfristige Rückstellungen", 0),
    (9261, "Mittelfristige Rückstellungen", 0),
    (9262, "Langfristige Rückstellungen, außer Pensionen", 0),
    (9269, "Gegenkonto zu Konten 9260-9268", 0),
    (9270, "Gegenkonto zu 9271-9279 (Soll-Buchung)", 0),
    (9271, "Verbindlichkeiten aus der Begebung und Übertragung von Wechseln", 0),
    (9272, "Verbindlichkeiten aus der Begebung und Übertragung von Wechseln gegenüber verbundenen Unternehmen", 0),
    (9273, "Verbindlichkeiten aus Bürgschaften, Wechsel- und Scheckbürgschaften", 0),
    (9274, "Verbindlichkeiten aus Bürgschaften, Wechsel- und Scheckbürgschaften gegenüber verb. Unternehmen", 0),
    (9275, "Verbindlichkeiten aus Gewährleistungsverträgen", 0),
    (9276, "Verbindlichkeiten aus Gewährleistungsverträgen gegenüber verbundenen Unternehmen", 0),
    (9277, "Haftung aus der Bestellung von Sicherheiten für fremde Verbindlichkeiten", 0),
    (9278, "Haftung aus der Bestellung von Sicherheiten für fremde Verbindlichkeiten gegenüber verb. Unternehmen", 0),
    (9279, "Verpflichtungen aus Treuhandvermögen", 0),
    (9280, "Gegenkonto zu 9281-9284", 0),
    (9281, "Verpflichtungen aus Miet- und Leasingverträgen", 0),
    (9282, "Verpflichtungen aus Miet- und Leasingverträgen gegenüber verbundenen Unternehmen", 0),
    (9283, "Andere Verpflichtungen gemäß # 285 Nr. 3a HGB", 0),
    (9284, "Andere Verpflichtungen gemäß # 285 Nr. 3a HGB gegenüber verbundenen Unternehmen", 0),
    (9290, "Statistisches Konto steuerfreie Auslagen", 0),
    (9291, "Gegenkonto zu 9290", 0),
    (9292, "Statistisches Konto Fremdgeld", 0),
    (9293, "Gegenkonto zu 9292", 0),
    (9893, "Umsatzsteuer in den Forderungen zum allgemeinen Umsatzsteuersatz (EÜR)", 0),
    (9894, "Umsatzsteuer in den Forderungen zum ermäßigten Umsatzsteuersatz (EÜR)", 0),
    (9895, "Gegenkonto 9893-9894 für die Aufteilung der Umsatzsteuer (EÜR)", 0),
    (9896, "Vorsteuer in den Verbindlichkeiten zum allgemeinen Umsatzsteuersatz (EÜR)", 0),
    (9897, "Vorsteuer in den Verbindlichkeiten zum ermäßigten Umsatzsteuersatz (EÜR)", 0),
    (9899, "Gegenkonto 9896-9897 für die Aufteilung der Vorsteuer (EÜR)", 0),
    (9970, "Investitionsabzugsbetrag # 7g Abs. 1 EStG, außerbilanziell (Soll)", 530201),
    (9971, "Investitionsabzugsbetrag # 7g Abs. 1 EStG, außerbilanziell (Haben), Gegenkonto zu 9970", 0),
    (9972, "Hinzurechnung Investitionsabzugsbetrag # 7g Abs. 2 EStG, außerbilanziell (Haben)", 540001),
    (9973, "Hinzurechnung Investitionsabzugsbetrag # 7g Abs. 2 EStG, außerbilanziell (Soll), Gegenkonto zu 9972", 0),
    (9999, "Gewinn- und Verlustrechnungskonto", 0),
]
CLASS9_GROUPS = {90: "Vortragskonten", 91: "Statistische Konten für Kennzahlen",
                 92: "Statistische Konten für den Anhang",
                 98: "Statistische Konten für die Einnahmenüberschussrechnung",
                 99: "Außerbilanzielle Konten, Gewinn- und Verlustrechnungskonto"}


def class9_rows():
    return [{"nr": nr, "text": clean(name), "akt": 0, "abp": 0, "pass": 0, "pbp": 0, "bp": 0,
             "klasse": nr // 100, "ust": 0, "vg": 0, "gf": (True, True, True, True), "datev": "",
             "kalk": 0, "ea": ea} for nr, name, ea in CLASS9]


CLASSES = {
    "03": ["Anlage- und Kapitalkonten", "Finanz- und Privatkonten", "Abgrenzungskonten",
           "Wareneingangs- und Bestandskonten", "Betriebliche Aufwendungen", "Frei für Kostenarten",
           "Frei für Kostenstellen", "Bestände an Erzeugnissen", "Erlöskonten",
           "Vortrags-, Kapital- und statistische Konten"],
    "04": ["Anlagevermögenskonten", "Umlaufvermögenskonten", "Eigenkapitalkonten",
           "Fremdkapitalkonten", "Betriebliche Erträge", "Betriebliche Aufwendungen (Material)",
           "Betriebliche Aufwendungen", "Weitere Erträge und Aufwendungen", "Frei",
           "Vortrags-, Kapital-, Korrektur- und statistische Konten"],
}
KR = {"03": 2, "04": 3}


def group_name(rows):
    """The name of an account group: the name of its main account (number xx00) when it has one,
    else the text of the statement position most of its accounts carry; the groups of class 9
    (no statement position) by the table CLASS9_GROUPS."""
    first = min(rows, key=lambda r: r["nr"])
    if first["klasse"] in CLASS9_GROUPS:
        return CLASS9_GROUPS[first["klasse"]]
    if first["nr"] % 100 == 0:
        return first["text"]
    counts = {}
    for r in rows:
        pos = r["bp"]
        if POS[pos][3] == 4:
            pos = POS[pos][2]
        counts[pos] = counts.get(pos, 0) + 1
    best = max(counts, key=lambda p: (counts[p], -p))
    text = POS[best][6]
    return re.sub(r"^([0-9]+\.|[a-z]\)|[IVX]+\.|[A-E]\.)\s*", "", text)[:100]


def flag(b):
    return "Wahr" if b else "Falsch"


def main():
    ref = Path(sys.argv[1])
    out = Path(sys.argv[2])
    lines = []
    for chart in ("03", "04"):
        kivi = read_kivitendo(ref / f"skr/kivitendo/Germany-DATEV-SKR{chart}EU-chart.sql")
        gnucash = read_gnucash(ref / f"skr/gnucash/acctchrt_skr{chart}.gnucash-xea")
        rows = accounts_of(chart, kivi, gnucash) + class9_rows()
        kr = KR[chart]
        for r in rows:
            lines.append(";".join(str(v) for v in (
                kr, 1, r["nr"], r["text"], r["akt"], r["abp"], r["pass"], r["pbp"], r["bp"],
                r["klasse"], r["ust"], r["vg"], *[flag(g) for g in r["gf"]], r["datev"],
                r["kalk"], r["ea"], *chart_positions(r["akt"], r["pass"], r["bp"], r["text"]))))
        groups = {}
        for r in rows:
            groups.setdefault(r["klasse"], []).append(r)
        for g in sorted(groups):
            lines.append(f"{kr};2;{g};{group_name(groups[g])};0;0;0;0;0;0;0;0;"
                         "Falsch;Falsch;Falsch;Falsch;;0;0")
        for c, text in enumerate(CLASSES[chart]):
            lines.append(f"{kr};3;{c * 10};{text};0;0;0;0;0;0;0;0;"
                         "Falsch;Falsch;Falsch;Falsch;;0;0")
    (out / "rahmen_konten.txt").write_text("\r\n".join(lines) + "\r\n", encoding="utf-8")
    (out / "BIL.txt").write_text("\r\n".join(bil_line(p) for p in POSITIONS) + "\r\n",
                                 encoding="utf-8")


if __name__ == "__main__":
    main()
