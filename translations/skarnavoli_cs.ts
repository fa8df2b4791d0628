<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>ComparisonColumn</name>
    <message>
        <source>Move Left</source>
        <translation>Posunout doleva</translation>
    </message>
    <message>
        <source>Move Right</source>
        <translation>Posunout doprava</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>Copy Both Languages</source>
        <translation>Kopírovat obě jazykové verze</translation>
    </message>
    <message>
        <source>No translation of %1.</source>
        <translation>Fragment %1 nemá překlad.</translation>
    </message>
    <message>
        <source>Move %1 left</source>
        <translation>Posunout %1 doleva</translation>
    </message>
    <message>
        <source>Move %1 right</source>
        <translation>Posunout %1 doprava</translation>
    </message>
    <message>
        <source>Close %1</source>
        <translation>Zavřít %1</translation>
    </message>
    <message>
        <source>Greek text of %1</source>
        <translation>Řecký text fragmentu %1</translation>
    </message>
    <message>
        <source>Czech translation of %1</source>
        <translation>Český překlad fragmentu %1</translation>
    </message>
</context>
<context>
    <name>ComparisonWindow</name>
    <message>
        <source>Add the Fragment Shown</source>
        <translation>Přidat zobrazený fragment</translation>
    </message>
    <message>
        <source>No fragment named %1.</source>
        <translation>Fragment %1 neexistuje.</translation>
    </message>
    <message>
        <source>%1 is shown already.</source>
        <translation>Fragment %1 už je zobrazen.</translation>
    </message>
    <message>
        <source>Four fragments are the most the window compares: close one to add %1.</source>
        <translation>Porovnat lze nejvýše čtyři fragmenty: chcete-li přidat %1, jeden zavřete.</translation>
    </message>
    <message>
        <source>Compare: </source>
        <translation>Porovnání: </translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Klíč</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Barva</translation>
    </message>
    <message>
        <source>none</source>
        <translation>žádná</translation>
    </message>
    <message>
        <source>Keys of the fragments compared</source>
        <translation>Klíče porovnávaných fragmentů</translation>
    </message>
    <message>
        <source>Each key with its colour; an unchecked key is not coloured.</source>
        <translation>Každý klíč se svou barvou; nezaškrtnutý klíč se nebarví.</translation>
    </message>
</context>
<context>
    <name>ConcordanceWindow</name>
    <message>
        <source>Concordance</source>
        <translation>Konkordance</translation>
    </message>
    <message>
        <source>&amp;Key:</source>
        <translation>&amp;Klíč:</translation>
    </message>
    <message>
        <source>In &amp;Context</source>
        <translation>V kon&amp;textu</translation>
    </message>
    <message>
        <source>&amp;Goes With</source>
        <translation>&amp;Souvýskyty</translation>
    </message>
    <message>
        <source>&amp;Where</source>
        <translation>&amp;Rozložení</translation>
    </message>
    <message>
        <source>Type a key and press Enter.</source>
        <translation>Napište klíč a stiskněte Enter.</translation>
    </message>
    <message>
        <source>&amp;Sort by:</source>
        <translation>Seřa&amp;dit podle:</translation>
    </message>
    <message>
        <source>Fragment order</source>
        <translation>Pořadí fragmentů</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>Výskyt</translation>
    </message>
    <message>
        <source>L1</source>
        <translation>L1</translation>
    </message>
    <message>
        <source>L2</source>
        <translation>L2</translation>
    </message>
    <message>
        <source>R1</source>
        <translation>P1</translation>
    </message>
    <message>
        <source>R2</source>
        <translation>P2</translation>
    </message>
    <message>
        <source>Con&amp;text:</source>
        <translation>Ko&amp;ntext:</translation>
    </message>
    <message>
        <source> words</source>
        <translation> sl.</translation>
    </message>
    <message>
        <source>S&amp;how:</source>
        <translation>&amp;Zobrazit:</translation>
    </message>
    <message>
        <source>Greek and Czech</source>
        <translation>Řecký i český text</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Řecký text</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>Český text</translation>
    </message>
    <message>
        <source>C&amp;opy</source>
        <translation>K&amp;opírovat</translation>
    </message>
    <message>
        <source>Copy the selected rows as tab-separated lines</source>
        <translation>Zkopírovat vybrané řádky tabulky jako text oddělený tabulátory</translation>
    </message>
    <message>
        <source>&amp;Export…</source>
        <translation>&amp;Exportovat…</translation>
    </message>
    <message>
        <source>Fragment</source>
        <translation>Fragment</translation>
    </message>
    <message>
        <source>Variant</source>
        <translation>Verze</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Řádek</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Vlevo</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Vpravo</translation>
    </message>
    <message>
        <source>&amp;Minimum together:</source>
        <translation>Nej&amp;méně společně:</translation>
    </message>
    <message>
        <source>Fragments that count both keys; G2 below zero: fewer than expected. Double-click a key to list the fragments.</source>
        <translation>Fragmenty, v nichž se počítají oba klíče; G2 pod nulou: méně, než se dalo čekat. Dvojitým kliknutím na klíč vypíšete tyto fragmenty.</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Klíč</translation>
    </message>
    <message>
        <source>Together</source>
        <translation>Společně</translation>
    </message>
    <message>
        <source>Fragments</source>
        <translation>Fragmenty</translation>
    </message>
    <message>
        <source>Expected</source>
        <translation>Očekáváno</translation>
    </message>
    <message>
        <source>G2</source>
        <translation>G2</translation>
    </message>
    <message>
        <source>&amp;Add key:</source>
        <translation>&amp;Přidat klíč:</translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation>Přid&amp;at</translation>
    </message>
    <message>
        <source>&amp;Only This Key</source>
        <translation>&amp;Jen tento klíč</translation>
    </message>
    <message>
        <source>&amp;Save Picture…</source>
        <translation>&amp;Uložit obrázek…</translation>
    </message>
    <message>
        <source>No key %1.</source>
        <translation>Klíč %1 neexistuje.</translation>
    </message>
    <message>
        <source>The plot holds up to %1 keys besides %2.</source>
        <translation>Graf pojme kromě klíče %2 nejvýše tolik dalších klíčů: %1.</translation>
    </message>
    <message>
        <source>Save Picture</source>
        <translation>Uložit obrázek</translation>
    </message>
    <message>
        <source>SVG picture (*.svg);;PNG picture (*.png)</source>
        <translation>Obrázek SVG (*.svg);;Obrázek PNG (*.png)</translation>
    </message>
    <message>
        <source>Picture saved to %1.</source>
        <translation>Obrázek byl uložen do %1.</translation>
    </message>
    <message>
        <source>Could not save the picture to %1: %2.</source>
        <translation>Obrázek nelze uložit do %1: %2.</translation>
    </message>
    <message>
        <source>Did you mean: %1</source>
        <translation>Možná jste mysleli: %1</translation>
    </message>
    <message>
        <source>Concordance of %1</source>
        <translation>Konkordance klíče %1</translation>
    </message>
    <message>
        <source>%1: %2 uses in %3 fragments; counted by %4 of %5 fragments</source>
        <translation>%1: výskyty: %2, fragmenty s klíčem: %3; započteno fragmentů: %4 z %5</translation>
    </message>
    <message>
        <source>cz</source>
        <extracomment>The language of a use: Czech or Greek</extracomment>
        <translation>čes</translation>
    </message>
    <message>
        <source>gr</source>
        <translation>řec</translation>
    </message>
    <message>
        <source>Export Concordance</source>
        <translation>Exportovat konkordanci</translation>
    </message>
    <message>
        <source>Tab-separated values (*.tsv);;Comma-separated values (*.csv)</source>
        <translation>Hodnoty oddělené tabulátory (*.tsv);;Hodnoty oddělené čárkami (*.csv)</translation>
    </message>
    <message>
        <source>Concordance exported to %1.</source>
        <translation>Konkordance byla exportována do %1.</translation>
    </message>
    <message>
        <source>Could not export the concordance to %1: %2.</source>
        <translation>Konkordanci nelze exportovat do %1: %2.</translation>
    </message>
    <message>
        <source>Uses in context</source>
        <translation>Výskyty v kontextu</translation>
    </message>
    <message>
        <source>Every use of the key with its context; Enter or a double click shows it.</source>
        <translation>Každý výskyt klíče s kontextem; Enter nebo dvojité kliknutí jej zobrazí.</translation>
    </message>
    <message>
        <source>Keys that go with it</source>
        <translation>Klíče, které se s ním pojí</translation>
    </message>
    <message>
        <source>Keys found in the same fragments; Enter or a double click lists the fragments of both.</source>
        <translation>Klíče ze stejných fragmentů; Enter nebo dvojité kliknutí vypíše fragmenty obou.</translation>
    </message>
    <message>
        <source>Dispersion plot</source>
        <translation>Graf rozložení</translation>
    </message>
    <message>
        <source>Where in the corpus each key is used, fragment by fragment.</source>
        <translation>Kde v korpusu se který klíč vyskytuje, fragment po fragmentu.</translation>
    </message>
    <message>
        <source>Views of the key</source>
        <translation>Pohledy na klíč</translation>
    </message>
</context>
<context>
    <name>DispersionView</name>
    <message>
        <source>%1 fragments in fragment order</source>
        <translation>Fragmenty v jejich pořadí (celkem %1)</translation>
    </message>
    <message>
        <source>%1: 1 use of %2</source>
        <translation>%1: 1 výskyt klíče %2</translation>
    </message>
    <message>
        <source>%1: %2 uses of %3</source>
        <translation>%1: výskyty klíče %3: %2</translation>
    </message>
</context>
<context>
    <name>Findings</name>
    <message>
        <source>1 error</source>
        <translation>1 chyba</translation>
    </message>
    <message numerus="yes">
        <source>%n errors</source>
        <translation>
            <numerusform>%n chyba</numerusform>
            <numerusform>%n chyby</numerusform>
            <numerusform>%n chyb</numerusform>
        </translation>
    </message>
    <message>
        <source>1 warning</source>
        <translation>1 varování</translation>
    </message>
    <message numerus="yes">
        <source>%n warnings</source>
        <translation>
            <numerusform>%n varování</numerusform>
            <numerusform>%n varování</numerusform>
            <numerusform>%n varování</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>A count of errors, then a count of warnings</extracomment>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>GoToFragmentDialog</name>
    <message>
        <source>Go to Fragment</source>
        <translation>Přejít na fragment</translation>
    </message>
    <message>
        <source>Fragment name</source>
        <translation>Název fragmentu</translation>
    </message>
    <message>
        <source>A fragment&apos;s name, such as B_89, or its number alone, such as 89</source>
        <translation>Název fragmentu, např. B_89, nebo jen jeho číslo, např. 89</translation>
    </message>
    <message>
        <source>B_89 or 89</source>
        <translation>B_89 nebo 89</translation>
    </message>
    <message>
        <source>Go to Fragment message</source>
        <translation>Zpráva okna Přejít na fragment</translation>
    </message>
    <message>
        <source>&amp;Go</source>
        <translation>&amp;Přejít</translation>
    </message>
    <message>
        <source>Go to the fragment</source>
        <translation>Přejít na fragment</translation>
    </message>
    <message>
        <source>Close Go to Fragment</source>
        <translation>Zavřít okno Přejít na fragment</translation>
    </message>
    <message>
        <source>&amp;Fragment:</source>
        <translation>&amp;Fragment:</translation>
    </message>
    <message>
        <source>Type a fragment&apos;s name, such as B_89, or its number, such as 89.</source>
        <translation>Napište název fragmentu, např. B_89, nebo jeho číslo, např. 89.</translation>
    </message>
    <message>
        <source>There is no fragment “%1”. Type a name such as B_89 or a number such as 89.</source>
        <translation>Fragment „%1“ neexistuje. Napište název jako B_89 nebo číslo jako 89.</translation>
    </message>
</context>
<context>
    <name>Navigation</name>
    <message>
        <source>&amp;Back</source>
        <translation>Zpě&amp;t</translation>
    </message>
    <message>
        <source>Show the fragment shown before</source>
        <translation>Zobrazit předchozí zobrazený fragment</translation>
    </message>
    <message>
        <source>F&amp;orward</source>
        <translation>&amp;Vpřed</translation>
    </message>
    <message>
        <source>Show the fragment shown after</source>
        <translation>Zobrazit následující zobrazený fragment</translation>
    </message>
</context>
<context>
    <name>NeighbourhoodView</name>
    <message>
        <source>Select a fragment to see its neighbourhood.</source>
        <translation>Vyberte fragment a uvidíte jeho sousedství.</translation>
    </message>
    <message>
        <source>%1 is not a fragment of this corpus.</source>
        <translation>%1 není fragment tohoto korpusu.</translation>
    </message>
    <message>
        <source>%1 is disabled: it takes no part in the neighbourhood graph.</source>
        <translation>Fragment %1 je vyřazen: v grafu sousedství nefiguruje.</translation>
    </message>
    <message>
        <source>%1 shares no key with another fragment: it has no neighbours.</source>
        <translation>Fragment %1 nemá s žádným jiným fragmentem společný klíč: nemá sousedy.</translation>
    </message>
    <message>
        <source>%1 shares only keys that are left out with other fragments.</source>
        <translation>Fragment %1 má s jinými fragmenty společné jen vynechané klíče.</translation>
    </message>
    <message>
        <source>No link of %1 has weight %2 or more; the strongest has weight %3.</source>
        <translation>Žádná vazba fragmentu %1 nemá váhu %2 nebo vyšší; nejsilnější má váhu %3.</translation>
    </message>
    <message>
        <source>%1 and %2: weight %3</source>
        <translation>%1 a %2: váha %3</translation>
    </message>
    <message>
        <source>key: uses in %1 × uses in %2 = share</source>
        <translation>klíč: výskyty v %1 × výskyty v %2 = podíl</translation>
    </message>
    <message>
        <source>%1: %2 × %3 = %4</source>
        <translation>%1: %2 × %3 = %4</translation>
    </message>
    <message>
        <source>Add to Comparison</source>
        <translation>Přidat k porovnání</translation>
    </message>
    <message>
        <source>Neighbourhood picture</source>
        <translation>Obrázek sousedství</translation>
    </message>
    <message>
        <source>Tab and the arrow keys choose the neighbours, strongest first; Enter shows the one chosen.</source>
        <translation>Tab a šipky vybírají sousedy od nejsilnějšího; Enter zobrazí vybraného.</translation>
    </message>
</context>
<context>
    <name>NeighbourhoodWindow</name>
    <message>
        <source>Neighbourhood of %1</source>
        <translation>Sousedství fragmentu %1</translation>
    </message>
    <message>
        <source>Neighbour</source>
        <translation>Soused</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Váha</translation>
    </message>
    <message>
        <source>Shared keys</source>
        <translation>Společné klíče</translation>
    </message>
    <message>
        <source>Neighbourhood</source>
        <translation>Sousedství</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zpět</translation>
    </message>
    <message>
        <source>Show the fragment shown before</source>
        <translation>Zobrazit předchozí fragment</translation>
    </message>
    <message>
        <source>&amp;Minimum weight:</source>
        <translation>Nej&amp;menší váha:</translation>
    </message>
    <message>
        <source>&amp;Links among neighbours</source>
        <translation>&amp;Vazby mezi sousedy</translation>
    </message>
    <message>
        <source>PNG %1×</source>
        <translation>PNG %1×</translation>
    </message>
    <message>
        <source>Pixels of a saved PNG picture for each pixel of the picture on this screen</source>
        <translation>Kolik pixelů uloženého obrázku PNG připadne na jeden pixel obrázku na obrazovce</translation>
    </message>
    <message>
        <source>&amp;Save Picture…</source>
        <translation>&amp;Uložit obrázek…</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Přiblížit</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Oddálit</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Přizpůsobit</translation>
    </message>
    <message>
        <source>Unchecked keys count for nothing in the picture, the ranking and the explanations</source>
        <translation>Nezaškrtnuté klíče se v obrázku, v pořadí ani ve vysvětlivkách nepočítají</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Klíč</translation>
    </message>
    <message>
        <source>Fragments</source>
        <translation>Fragmenty</translation>
    </message>
    <message>
        <source>%1: %2 neighbours, %3 shown</source>
        <translation>%1: počet sousedů %2, zobrazeno %3</translation>
    </message>
    <message>
        <source>1 key left out</source>
        <translation>1 klíč vynechán</translation>
    </message>
    <message numerus="yes">
        <source>%n keys left out</source>
        <translation>
            <numerusform>%n klíč vynechán</numerusform>
            <numerusform>%n klíče vynechány</numerusform>
            <numerusform>%n klíčů vynecháno</numerusform>
        </translation>
    </message>
    <message>
        <source>Hover a neighbour or a link to see the keys that link them.</source>
        <translation>Najeďte myší na souseda nebo na vazbu a uvidíte klíče, které je spojují.</translation>
    </message>
    <message>
        <source>Save Picture</source>
        <translation>Uložit obrázek</translation>
    </message>
    <message>
        <source>SVG picture (*.svg);;PNG picture (*.png)</source>
        <translation>Obrázek SVG (*.svg);;Obrázek PNG (*.png)</translation>
    </message>
    <message>
        <source>Picture saved to %1.</source>
        <translation>Obrázek byl uložen do %1.</translation>
    </message>
    <message>
        <source>Could not save the picture to %1: %2.</source>
        <translation>Obrázek nelze uložit do %1: %2.</translation>
    </message>
    <message>
        <source>Scale of a saved PNG picture</source>
        <translation>Měřítko ukládaného obrázku PNG</translation>
    </message>
    <message>
        <source>Neighbours by weight</source>
        <translation>Sousedé podle váhy</translation>
    </message>
    <message>
        <source>The neighbours drawn, the strongest first; choosing one shows it.</source>
        <translation>Nakreslení sousedé od nejsilnějšího; výběrem souseda jej zobrazíte.</translation>
    </message>
    <message>
        <source>Keys counted</source>
        <translation>Započtené klíče</translation>
    </message>
    <message>
        <source>Explanation</source>
        <translation>Vysvětlení</translation>
    </message>
    <message>
        <source>Why the neighbour or link chosen has its weight.</source>
        <translation>Proč má vybraný soused nebo vazba svou váhu.</translation>
    </message>
</context>
<context>
    <name>PictureFile</name>
    <message>
        <source>the name must end in .svg or .png</source>
        <translation>název musí končit na .svg nebo .png</translation>
    </message>
    <message>
        <source>is a directory</source>
        <translation>je to adresář</translation>
    </message>
    <message>
        <source>the picture could not be written</source>
        <translation>obrázek se nepodařilo zapsat</translation>
    </message>
</context>
<context>
    <name>SearchPanel</name>
    <message>
        <source>cz</source>
        <extracomment>The language of a line found: Czech or Greek</extracomment>
        <translation>čes</translation>
    </message>
    <message>
        <source>gr</source>
        <translation>řec</translation>
    </message>
    <message>
        <source>Fragment</source>
        <translation>Fragment</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Řádek</translation>
    </message>
    <message>
        <source>Found</source>
        <translation>Nalezeno</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Hledání</translation>
    </message>
    <message>
        <source>Greek with or without accents, a transliteration, Czech or a key</source>
        <translation>Řecky s akcenty i bez nich, v transliteraci, česky nebo klíč</translation>
    </message>
    <message>
        <source>Type a word to search the texts of both languages.</source>
        <translation>Napište slovo a prohledáte texty v obou jazycích.</translation>
    </message>
    <message>
        <source>&amp;Open as Fragment Windows</source>
        <translation>&amp;Otevřít v oknech fragmentů</translation>
    </message>
    <message>
        <source>Add to Comparison</source>
        <translation>Přidat k porovnání</translation>
    </message>
    <message>
        <source>Nothing to search for: a query of spaces or nothing matches nothing.</source>
        <translation>Není co hledat: prázdný dotaz ani dotaz ze samých mezer nic nenajde.</translation>
    </message>
    <message>
        <source>Indexing…</source>
        <translation>Vytváří se rejstřík…</translation>
    </message>
    <message>
        <source>Strict match, accents and breathings as typed</source>
        <translation>Přesná shoda, akcenty a přídechy tak, jak jsou zadány</translation>
    </message>
    <message>
        <source>Loose match, accents and breathings ignored</source>
        <translation>Volná shoda, akcenty a přídechy se nerozlišují</translation>
    </message>
    <message>
        <source>Strict match in the Czech text, diacritics as typed; keys</source>
        <translation>Přesná shoda v českém textu, diakritika tak, jak je zadána; klíče</translation>
    </message>
    <message>
        <source>Loose match in the Czech text, the transliterated Greek and the keys</source>
        <translation>Volná shoda v českém textu, v transliterované řečtině a v klíčích</translation>
    </message>
    <message>
        <source>no lines.</source>
        <translation>žádný řádek.</translation>
    </message>
    <message>
        <source>1 line.</source>
        <translation>1 řádek.</translation>
    </message>
    <message numerus="yes">
        <source>%n lines.</source>
        <translation>
            <numerusform>%n řádek.</numerusform>
            <numerusform>%n řádky.</numerusform>
            <numerusform>%n řádků.</numerusform>
        </translation>
    </message>
    <message>
        <source>Search for</source>
        <translation>Hledat</translation>
    </message>
    <message>
        <source>Hits</source>
        <translation>Nálezy</translation>
    </message>
    <message>
        <source>Where the words were found; choosing a hit shows its fragment.</source>
        <translation>Kde byla slova nalezena; výběrem nálezu zobrazíte jeho fragment.</translation>
    </message>
    <message>
        <source>1 line</source>
        <translation>1 řádek</translation>
    </message>
    <message numerus="yes">
        <source>%n lines</source>
        <translation>
            <numerusform>%n řádek</numerusform>
            <numerusform>%n řádky</numerusform>
            <numerusform>%n řádků</numerusform>
        </translation>
    </message>
    <message>
        <source>1 fragment</source>
        <translation>1 fragment</translation>
    </message>
    <message numerus="yes">
        <source>%n fragments</source>
        <translation>
            <numerusform>%n fragment</numerusform>
            <numerusform>%n fragmenty</numerusform>
            <numerusform>%n fragmentů</numerusform>
        </translation>
    </message>
    <message>
        <source>Query</source>
        <translation>Dotaz</translation>
    </message>
    <message>
        <source>Search status</source>
        <translation>Stav hledání</translation>
    </message>
    <message>
        <source>Open as Fragment Windows</source>
        <translation>Otevřít v oknech fragmentů</translation>
    </message>
    <message>
        <source>&amp;Export…</source>
        <translation>&amp;Exportovat…</translation>
    </message>
    <message>
        <source>Export the hits</source>
        <translation>Exportovat nálezy</translation>
    </message>
    <message>
        <source>Search hint</source>
        <translation>Nápověda k hledání</translation>
    </message>
    <message>
        <source>Search hint text</source>
        <translation>Text nápovědy k hledání</translation>
    </message>
    <message>
        <source>search all its forms</source>
        <translation>hledat všechny jeho tvary</translation>
    </message>
    <message>
        <source>Search all forms</source>
        <translation>Hledat všechny tvary</translation>
    </message>
    <message>
        <source>Near word %1</source>
        <translation>Podobné slovo %1</translation>
    </message>
    <message>
        <source>loose</source>
        <extracomment>How a term of a search found lines: accents ignored</extracomment>
        <translation>volně</translation>
    </message>
    <message>
        <source>strict</source>
        <translation>přesně</translation>
    </message>
    <message>
        <source>transliterated</source>
        <translation>v transliteraci</translation>
    </message>
    <message>
        <source>key</source>
        <translation>klíčem</translation>
    </message>
    <message>
        <source>%1 matched nothing</source>
        <extracomment>A term of a search, the ways it found lines (loose, strict, transliterated, key), and how many lines</extracomment>
        <translation>%1 nenalezeno</translation>
    </message>
    <message>
        <source>%1 matched %2 (%3)</source>
        <translation>%1 nalezeno %2 (%3)</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>; </source>
        <translation>; </translation>
    </message>
    <message>
        <source>Near %1 in the texts:</source>
        <translation>Podobná slova v textech (%1):</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>A key and the number of fragments with a word tagged with it</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <extracomment>Keys named, and the number of keys not named</extracomment>
        <translation>%1 a další (%2)</translation>
    </message>
    <message>
        <source>%1 is tagged %2</source>
        <translation>%1 má klíč %2</translation>
    </message>
    <message>
        <source>%1:</source>
        <extracomment>The sentences of the search hint, before the link that searches all forms</extracomment>
        <translation>%1:</translation>
    </message>
    <message>
        <source>search all their forms</source>
        <translation>hledat všechny jejich tvary</translation>
    </message>
    <message>
        <source>Export Hits</source>
        <translation>Exportovat nálezy</translation>
    </message>
    <message>
        <source>Tab-separated values (*.tsv)</source>
        <translation>Hodnoty oddělené tabulátory (*.tsv)</translation>
    </message>
    <message>
        <source>%1 exported to %2.</source>
        <translation>Exportováno do %2: %1.</translation>
    </message>
    <message>
        <source>Could not export the hits to %1: %2.</source>
        <translation>Nálezy nelze exportovat do %1: %2.</translation>
    </message>
</context>
<context>
    <name>Skarnavoli</name>
    <message>
        <source>Options</source>
        <translation>Volby</translation>
    </message>
    <message>
        <source>Launch %1 Fragments</source>
        <translation>Spustit fragmenty autora %1</translation>
    </message>
    <message>
        <source>&amp;Launch %1 Fragments</source>
        <translation>&amp;Spustit fragmenty autora %1</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historie</translation>
    </message>
    <message>
        <source>Cz</source>
        <extracomment>The button that shows the listed fragments in their Czech translation</extracomment>
        <translation>Cz</translation>
    </message>
    <message>
        <source>Language variant</source>
        <translation>Jazyková verze</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Klíče</translation>
    </message>
    <message>
        <source>Show keywords</source>
        <translation>Zobrazit klíčová slova</translation>
    </message>
    <message>
        <source>B</source>
        <extracomment>The bold font button: the first letter of the word for bold</extracomment>
        <translation>T</translation>
    </message>
    <message>
        <source>Bold Font</source>
        <translation>Tučné písmo</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>Graf</translation>
    </message>
    <message>
        <source>Generate neighbour fragments</source>
        <translation>Zobrazit sousední fragmenty</translation>
    </message>
    <message>
        <source>&amp;Skarnavoli</source>
        <translation>&amp;Skarnavoli</translation>
    </message>
    <message>
        <source>&amp;Preferences</source>
        <translation>&amp;Předvolby</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;O programu</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Ukončit</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Zobrazení</translation>
    </message>
    <message>
        <source>&amp;Neighbourhood</source>
        <translation>&amp;Sousedství</translation>
    </message>
    <message>
        <source>&amp;Close Fragment Windows</source>
        <translation>&amp;Zavřít okna fragmentů</translation>
    </message>
    <message>
        <source>No translation of %1.</source>
        <translation>Fragment %1 nemá překlad.</translation>
    </message>
    <message>
        <source>Fragment: %1</source>
        <translation>Fragment: %1</translation>
    </message>
    <message>
        <source>Add to Comparison</source>
        <translation>Přidat k porovnání</translation>
    </message>
    <message>
        <source>Key: %1. Fragments: </source>
        <translation>Klíč: %1. Fragmenty: </translation>
    </message>
    <message>
        <source>Contact: %1 (%2).</source>
        <translation>Kontakt: %1 (%2).</translation>
    </message>
    <message>
        <source>About</source>
        <translation>O programu</translation>
    </message>
    <message>
        <source>No configuration file %1.</source>
        <translation>Konfigurační soubor %1 chybí.</translation>
    </message>
    <message>
        <source>The corpus loaded with %1.</source>
        <translation>Korpus byl načten s nálezy: %1.</translation>
    </message>
    <message>
        <source>Show Findings</source>
        <translation>Zobrazit nálezy</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Skrýt</translation>
    </message>
    <message>
        <source>Corpus findings</source>
        <translation>Nálezy v korpusu</translation>
    </message>
    <message>
        <source>The corpus loaded with %1; the details list them.</source>
        <translation>Korpus byl načten s nálezy: %1; vypisují je podrobnosti.</translation>
    </message>
    <message>
        <source>&amp;Search…</source>
        <translation>&amp;Hledat…</translation>
    </message>
    <message>
        <source>Search: %1. Fragments: </source>
        <translation>Hledání: %1. Fragmenty: </translation>
    </message>
    <message>
        <source>Compare &amp;Fragments</source>
        <translation>&amp;Porovnat fragmenty</translation>
    </message>
    <message>
        <source>Con&amp;cordance…</source>
        <translation>&amp;Konkordance…</translation>
    </message>
    <message>
        <source>Concordance of %1</source>
        <translation>Konkordance klíče %1</translation>
    </message>
    <message>
        <source>Keys: %1 + %2. Fragments: </source>
        <translation>Klíče: %1 + %2. Fragmenty: </translation>
    </message>
    <message>
        <source>Skarnavoli cannot load the corpus</source>
        <translation>Skarnavoli nemůže načíst korpus</translation>
    </message>
    <message>
        <source>The corpus has errors that stop loading (%1):

%2

The details list every finding; skarnavoli --check prints the same list.</source>
        <translation>Korpus obsahuje chyby, kvůli nimž ho nelze načíst (%1):

%2

Podrobnosti vypisují všechny nálezy; tentýž seznam vypíše skarnavoli --check.</translation>
    </message>
    <message>
        <source>Licence: GNU General Public License, version 3 or later (GPL-3.0-or-later).</source>
        <translation>Licence: GNU General Public License, verze 3 nebo novější (GPL-3.0-or-later).</translation>
    </message>
    <message>
        <source>G&amp;raph</source>
        <translation>&amp;Graf</translation>
    </message>
    <message>
        <source>&amp;Go to Fragment…</source>
        <translation>&amp;Jít na fragment…</translation>
    </message>
    <message>
        <source>Reading area</source>
        <translation>Čtecí plocha</translation>
    </message>
    <message>
        <source>The lists, the panes, the log and the fragment windows; the arrow keys scroll it.</source>
        <translation>Seznamy, panely, záznam a okna fragmentů; šipky jí posouvají.</translation>
    </message>
    <message>
        <source>Fragments</source>
        <translation>Fragmenty</translation>
    </message>
    <message>
        <source>Every fragment of the corpus; choosing one shows it in the panes.</source>
        <translation>Všechny fragmenty korpusu; výběrem fragmentu jej zobrazíte v panelech.</translation>
    </message>
    <message>
        <source>Every key of the corpus; choosing one opens the fragments that use it.</source>
        <translation>Všechny klíče korpusu; výběrem klíče otevřete fragmenty, které jej užívají.</translation>
    </message>
    <message>
        <source>Greek text</source>
        <translation>Řecký text</translation>
    </message>
    <message>
        <source>The fragment shown, in Greek. Tab reaches its keyword links; Enter lists the fragments of a key.</source>
        <translation>Zobrazený fragment řecky. Tab přejde na odkazy klíčových slov; Enter vypíše fragmenty klíče.</translation>
    </message>
    <message>
        <source>Czech translation</source>
        <translation>Český překlad</translation>
    </message>
    <message>
        <source>The fragment shown, in Czech, with its references. Tab reaches its keyword links; Enter lists the fragments of a key.</source>
        <translation>Zobrazený fragment česky, s odkazy. Tab přejde na odkazy klíčových slov; Enter vypíše fragmenty klíče.</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Záznam</translation>
    </message>
    <message>
        <source>What was shown, each fragment name a link: Tab and Shift+Tab reach the links after and before the cursor, Enter shows the fragment. Notes can be typed here.</source>
        <translation>Co bylo zobrazeno, každý název fragmentu je odkaz: Tab a Shift+Tab přejdou na odkazy za kurzorem a před ním, Enter zobrazí fragment. Sem lze psát poznámky.</translation>
    </message>
    <message>
        <source>The fragments shown so far; choosing one shows it again.</source>
        <translation>Dosud zobrazené fragmenty; výběrem fragmentu jej zobrazíte znovu.</translation>
    </message>
    <message>
        <source>Czech variant</source>
        <translation>Česká verze</translation>
    </message>
    <message>
        <source>Shows the fragment windows in the Czech translation.</source>
        <translation>Zobrazí okna fragmentů v českém překladu.</translation>
    </message>
    <message>
        <source>Key list</source>
        <translation>Seznam klíčů</translation>
    </message>
    <message>
        <source>Shows or hides the list of keys.</source>
        <translation>Zobrazí nebo skryje seznam klíčů.</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Písmo</translation>
    </message>
    <message>
        <source>The font family of the texts.</source>
        <translation>Rodina písma textů.</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Velikost písma</translation>
    </message>
    <message>
        <source>The size of the texts in points.</source>
        <translation>Velikost textů v bodech.</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Tučně</translation>
    </message>
    <message>
        <source>Shows the texts in bold.</source>
        <translation>Zobrazí texty tučně.</translation>
    </message>
    <message>
        <source>Opens a fragment window for each neighbour of the fragment shown and logs them.</source>
        <translation>Otevře okno fragmentu pro každého souseda zobrazeného fragmentu a zapíše je do záznamu.</translation>
    </message>
    <message>
        <source>Starts the program on the other author&apos;s fragments.</source>
        <translation>Spustí program na fragmentech druhého autora.</translation>
    </message>
    <message>
        <source>Fragment %1</source>
        <translation>Fragment %1</translation>
    </message>
    <message>
        <source>Tab reaches its links; Enter on a key lists the fragments of the key, on the fragment&apos;s name shows it in the panes.</source>
        <translation>Tab přejde na jeho odkazy; Enter na klíči vypíše fragmenty klíče, na názvu fragmentu jej zobrazí v panelech.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Soubor</translation>
    </message>
    <message>
        <source>Save &amp;Log…</source>
        <translation>Uložit &amp;záznam…</translation>
    </message>
    <message>
        <source>&amp;Reload Texts</source>
        <translation>&amp;Znovu načíst texty</translation>
    </message>
    <message>
        <source>Save Log</source>
        <translation>Uložit záznam</translation>
    </message>
    <message>
        <source>Plain text (*.txt);;HTML (*.html)</source>
        <translation>Prostý text (*.txt);;HTML (*.html)</translation>
    </message>
    <message>
        <source>Could not save the log to %1: %2.</source>
        <translation>Záznam nelze uložit do %1: %2.</translation>
    </message>
    <message>
        <source>You have typed into the log since it was last saved. Save the log before quitting?</source>
        <translation>Od posledního uložení jste do záznamu psali. Uložit záznam před ukončením?</translation>
    </message>
    <message>
        <source>Texts not reloaded</source>
        <translation>Texty nebyly znovu načteny</translation>
    </message>
    <message>
        <source>The texts have errors that stop loading (%1):

%2

The texts read before stay shown; the details list every finding.</source>
        <translation>Texty obsahují chyby, kvůli nimž je nelze načíst (%1):

%2

Zůstávají zobrazeny dříve načtené texty; podrobnosti vypisují všechny nálezy.</translation>
    </message>
    <message>
        <source>Texts reloaded.</source>
        <translation>Texty byly znovu načteny.</translation>
    </message>
    <message>
        <source>%1 is no longer in the texts.</source>
        <translation>Fragment %1 už v textech není.</translation>
    </message>
</context>
<context>
    <name>WFragment</name>
    <message>
        <source>Copy with Citation</source>
        <translation>Kopírovat s citací</translation>
    </message>
    <message>
        <source>Concordance of %1</source>
        <translation>Konkordance klíče %1</translation>
    </message>
</context>
</TS>
