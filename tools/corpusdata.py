# SPDX-FileCopyrightText: 2026 The Skarnavoli developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Word stock and phrase tables from which tools/gencorpus.py composes the sample corpora.

Everything here is invented for Skarnavoli: the two authors, their transmitters, the editors
and every sentence. Greek forms are written with their dictionary accent; gencorpus.py turns a
final acute into a grave where running text asks for it.

Slot notation inside the phrase tables:
  Greek  <A:N> noun A in the nominative with its article, <A:n> without the article;
         G/g genitive, A/a accusative, D/d dative; <A:N:μὲν> puts a particle after the article.
  Czech  <A:n> <A:g> <A:d> <A:a> <A:l> <A:i>: nominative, genitive, dative, accusative,
         locative, instrumental.
  {P} and {Q} stand for predicates; a predicate's own object is written <X:..>.
A slot may be followed directly by "]" and a mark (".", ",", ":"), which closes commentary.
"""

# key, gender, Greek nom gen acc dat | Czech nom gen dat acc loc ins
NOUNS = """
logos m λόγος λόγου λόγον λόγῳ | slovo slova slovu slovo slově slovem
psyche f ψυχή ψυχῆς ψυχήν ψυχῇ | duše duše duši duši duši duší
pyr n πῦρ πυρός πῦρ πυρί | oheň ohně ohni oheň ohni ohněm
kosmos m κόσμος κόσμου κόσμον κόσμῳ | svět světa světu svět světě světem
theos m θεός θεοῦ θεόν θεῷ | bůh boha bohu boha bohu bohem
dike f δίκη δίκης δίκην δίκῃ | spravedlnost spravedlnosti spravedlnosti spravedlnost spravedlnosti spravedlností
anthropos m ἄνθρωπος ἀνθρώπου ἄνθρωπον ἀνθρώπῳ | člověk člověka člověku člověka člověku člověkem
chronos m χρόνος χρόνου χρόνον χρόνῳ | čas času času čas čase časem
aion m αἰών αἰῶνος αἰῶνα αἰῶνι | věk věku věku věk věku věkem
hydor n ὕδωρ ὕδατος ὕδωρ ὕδατι | voda vody vodě vodu vodě vodou
ge f γῆ γῆς γῆν γῇ | země země zemi zemi zemi zemí
aer m ἀήρ ἀέρος ἀέρα ἀέρι | vzduch vzduchu vzduchu vzduch vzduchu vzduchem
nous m νοῦς νοῦ νοῦν νῷ | rozum rozumu rozumu rozum rozumu rozumem
physis f φύσις φύσεως φύσιν φύσει | příroda přírody přírodě přírodu přírodě přírodou
harmonia f ἁρμονία ἁρμονίας ἁρμονίαν ἁρμονίᾳ | souzvuk souzvuku souzvuku souzvuk souzvuku souzvukem
polemos m πόλεμος πολέμου πόλεμον πολέμῳ | válka války válce válku válce válkou
eris f ἔρις ἔριδος ἔριν ἔριδι | svár sváru sváru svár sváru svárem
philia f φιλία φιλίας φιλίαν φιλίᾳ | přátelství přátelství přátelství přátelství přátelství přátelstvím
hypnos m ὕπνος ὕπνου ὕπνον ὕπνῳ | spánek spánku spánku spánek spánku spánkem
thanatos m θάνατος θανάτου θάνατον θανάτῳ | smrt smrti smrti smrt smrti smrtí
zoe f ζωή ζωῆς ζωήν ζωῇ | život života životu život životě životem
hodos f ὁδός ὁδοῦ ὁδόν ὁδῷ | cesta cesty cestě cestu cestě cestou
potamos m ποταμός ποταμοῦ ποταμόν ποταμῷ | řeka řeky řece řeku řece řekou
helios m ἥλιος ἡλίου ἥλιον ἡλίῳ | slunce slunce slunci slunce slunci sluncem
nyx f νύξ νυκτός νύκτα νυκτί | noc noci noci noc noci nocí
hemera f ἡμέρα ἡμέρας ἡμέραν ἡμέρᾳ | den dne dni den dni dnem
phos n φῶς φωτός φῶς φωτί | světlo světla světlu světlo světle světlem
skotos n σκότος σκότους σκότος σκότει | tma tmy tmě tmu tmě tmou
metron n μέτρον μέτρου μέτρον μέτρῳ | míra míry míře míru míře mírou
arche f ἀρχή ἀρχῆς ἀρχήν ἀρχῇ | počátek počátku počátku počátek počátku počátkem
telos n τέλος τέλους τέλος τέλει | konec konce konci konec konci koncem
peras n πέρας πέρατος πέρας πέρατι | mez meze mezi mez mezi mezí
sophia f σοφία σοφίας σοφίαν σοφίᾳ | moudrost moudrosti moudrosti moudrost moudrosti moudrostí
doxa f δόξα δόξης δόξαν δόξῃ | zdání zdání zdání zdání zdání zdáním
aletheia f ἀλήθεια ἀληθείας ἀλήθειαν ἀληθείᾳ | pravda pravdy pravdě pravdu pravdě pravdou
nomos m νόμος νόμου νόμον νόμῳ | zákon zákona zákonu zákon zákoně zákonem
polis f πόλις πόλεως πόλιν πόλει | obec obce obci obec obci obcí
kairos m καιρός καιροῦ καιρόν καιρῷ | chvíle chvíle chvíli chvíli chvíli chvílí
hedone f ἡδονή ἡδονῆς ἡδονήν ἡδονῇ | slast slasti slasti slast slasti slastí
soma n σῶμα σώματος σῶμα σώματι | tělo těla tělu tělo těle tělem
ouranos m οὐρανός οὐρανοῦ οὐρανόν οὐρανῷ | nebe nebe nebi nebe nebi nebem
thalassa f θάλασσα θαλάσσης θάλασσαν θαλάσσῃ | moře moře moři moře moři mořem
aster m ἀστήρ ἀστέρος ἀστέρα ἀστέρι | hvězda hvězdy hvězdě hvězdu hvězdě hvězdou
selene f σελήνη σελήνης σελήνην σελήνῃ | luna luny luně lunu luně lunou
pneuma n πνεῦμα πνεύματος πνεῦμα πνεύματι | dech dechu dechu dech dechu dechem
kyklos m κύκλος κύκλου κύκλον κύκλῳ | kruh kruhu kruhu kruh kruhu kruhem
genesis f γένεσις γενέσεως γένεσιν γενέσει | zrod zrodu zrodu zrod zrodu zrodem
phthora f φθορά φθορᾶς φθοράν φθορᾷ | zánik zániku zániku zánik zániku zánikem
kinesis f κίνησις κινήσεως κίνησιν κινήσει | pohyb pohybu pohybu pohyb pohybu pohybem
eikon f εἰκών εἰκόνος εἰκόνα εἰκόνι | obraz obrazu obrazu obraz obrazu obrazem
onoma n ὄνομα ὀνόματος ὄνομα ὀνόματι | jméno jména jménu jméno jménu jménem
ergon n ἔργον ἔργου ἔργον ἔργῳ | dílo díla dílu dílo díle dílem
mythos m μῦθος μύθου μῦθον μύθῳ | pověst pověsti pověsti pověst pověsti pověstí
oneiros m ὄνειρος ὀνείρου ὄνειρον ὀνείρῳ | sen snu snu sen snu snem
pathos n πάθος πάθους πάθος πάθει | utrpení utrpení utrpení utrpení utrpení utrpením
hybris f ὕβρις ὕβρεως ὕβριν ὕβρει | zpupnost zpupnosti zpupnosti zpupnost zpupnosti zpupností
sophrosyne f σωφροσύνη σωφροσύνης σωφροσύνην σωφροσύνῃ | uměřenost uměřenosti uměřenosti uměřenost uměřenosti uměřeností
ananke f ἀνάγκη ἀνάγκης ἀνάγκην ἀνάγκῃ | nutnost nutnosti nutnosti nutnost nutnosti nutností
tyche f τύχη τύχης τύχην τύχῃ | náhoda náhody náhodě náhodu náhodě náhodou
kardia f καρδία καρδίας καρδίαν καρδίᾳ | srdce srdce srdci srdce srdci srdcem
haima n αἷμα αἵματος αἷμα αἵματι | krev krve krvi krev krvi krví
sema n σῆμα σήματος σῆμα σήματι | znamení znamení znamení znamení znamení znamením
pege f πηγή πηγῆς πηγήν πηγῇ | pramen pramene prameni pramen prameni pramenem
rhiza f ῥίζα ῥίζης ῥίζαν ῥίζῃ | kořen kořene kořeni kořen kořeni kořenem
sperma n σπέρμα σπέρματος σπέρμα σπέρματι | semeno semene semeni semeno semeni semenem
kapnos m καπνός καπνοῦ καπνόν καπνῷ | dým dýmu dýmu dým dýmu dýmem
tephra f τέφρα τέφρας τέφραν τέφρᾳ | popel popela popelu popel popelu popelem
chrysos m χρυσός χρυσοῦ χρυσόν χρυσῷ | zlato zlata zlatu zlato zlatě zlatem
lithos m λίθος λίθου λίθον λίθῳ | kámen kamene kameni kámen kameni kamenem
dendron n δένδρον δένδρου δένδρον δένδρῳ | strom stromu stromu strom stromu stromem
anemos m ἄνεμος ἀνέμου ἄνεμον ἀνέμῳ | vítr větru větru vítr větru větrem
nephos n νέφος νέφους νέφος νέφει | mrak mraku mraku mrak mraku mrakem
ombros m ὄμβρος ὄμβρου ὄμβρον ὄμβρῳ | liják lijáku lijáku liják lijáku lijákem
kryos n κρύος κρύους κρύος κρύει | mráz mrazu mrazu mráz mrazu mrazem
agora f ἀγορά ἀγορᾶς ἀγοράν ἀγορᾷ | tržiště tržiště tržišti tržiště tržišti tržištěm
basileus m βασιλεύς βασιλέως βασιλέα βασιλεῖ | král krále králi krále králi králem
doulos m δοῦλος δούλου δοῦλον δούλῳ | otrok otroka otrokovi otroka otrokovi otrokem
pais m παῖς παιδός παῖδα παιδί | dítě dítěte dítěti dítě dítěti dítětem
geron m γέρων γέροντος γέροντα γέροντι | stařec starce starci starce starci starcem
xenos m ξένος ξένου ξένον ξένῳ | cizinec cizince cizinci cizince cizinci cizincem
mantis m μάντις μάντεως μάντιν μάντει | věštec věštce věštci věštce věštci věštcem
poietes m ποιητής ποιητοῦ ποιητήν ποιητῇ | básník básníka básníkovi básníka básníkovi básníkem
hippos m ἵππος ἵππου ἵππον ἵππῳ | kůň koně koni koně koni koněm
kyon m κύων κυνός κύνα κυνί | pes psa psovi psa psovi psem
bous m βοῦς βοός βοῦν βοΐ | vůl vola volovi vola volovi volem
melissa f μέλισσα μελίσσης μέλισσαν μελίσσῃ | včela včely včele včelu včele včelou
meli n μέλι μέλιτος μέλι μέλιτι | med medu medu med medu medem
oinos m οἶνος οἴνου οἶνον οἴνῳ | víno vína vínu víno víně vínem
artos m ἄρτος ἄρτου ἄρτον ἄρτῳ | chléb chleba chlebu chléb chlebu chlebem
naus f ναῦς νεώς ναῦν νηΐ | loď lodi lodi loď lodi lodí
limen m λιμήν λιμένος λιμένα λιμένι | přístav přístavu přístavu přístav přístavu přístavem
kyma n κῦμα κύματος κῦμα κύματι | vlna vlny vlně vlnu vlně vlnou
nosos f νόσος νόσου νόσον νόσῳ | nemoc nemoci nemoci nemoc nemoci nemocí
pharmakon n φάρμακον φαρμάκου φάρμακον φαρμάκῳ | lék léku léku lék léku lékem
hygieia f ὑγίεια ὑγιείας ὑγίειαν ὑγιείᾳ | zdraví zdraví zdraví zdraví zdraví zdravím
ponos m πόνος πόνου πόνον πόνῳ | námaha námahy námaze námahu námaze námahou
eos f ἠώς ἠοῦς ἠῶ ἠοῖ | jitro jitra jitru jitro jitru jitrem
hesperos m ἕσπερος ἑσπέρου ἕσπερον ἑσπέρῳ | večer večera večeru večer večeru večerem
cheimon m χειμών χειμῶνος χειμῶνα χειμῶνι | zima zimy zimě zimu zimě zimou
theros n θέρος θέρους θέρος θέρει | léto léta létu léto létě létem
ear n ἔαρ ἦρος ἔαρ ἦρι | jaro jara jaru jaro jaru jarem
mneme f μνήμη μνήμης μνήμην μνήμῃ | paměť paměti paměti paměť paměti pamětí
lethe f λήθη λήθης λήθην λήθῃ | zapomnění zapomnění zapomnění zapomnění zapomnění zapomněním
elpis f ἐλπίς ἐλπίδος ἐλπίδα ἐλπίδι | naděje naděje naději naději naději nadějí
phobos m φόβος φόβου φόβον φόβῳ | strach strachu strachu strach strachu strachem
orge f ὀργή ὀργῆς ὀργήν ὀργῇ | hněv hněvu hněvu hněv hněvu hněvem
eros m ἔρως ἔρωτος ἔρωτα ἔρωτι | touha touhy touze touhu touze touhou
kallos n κάλλος κάλλους κάλλος κάλλει | krása krásy kráse krásu kráse krásou
aidos f αἰδώς αἰδοῦς αἰδῶ αἰδοῖ | stud studu studu stud studu studem
ploutos m πλοῦτος πλούτου πλοῦτον πλούτῳ | bohatství bohatství bohatství bohatství bohatství bohatstvím
penia f πενία πενίας πενίαν πενίᾳ | chudoba chudoby chudobě chudobu chudobě chudobou
phone f φωνή φωνῆς φωνήν φωνῇ | hlas hlasu hlasu hlas hlasu hlasem
siope f σιωπή σιωπῆς σιωπήν σιωπῇ | mlčení mlčení mlčení mlčení mlčení mlčením
ophthalmos m ὀφθαλμός ὀφθαλμοῦ ὀφθαλμόν ὀφθαλμῷ | oko oka oku oko oku okem
akoe f ἀκοή ἀκοῆς ἀκοήν ἀκοῇ | sluch sluchu sluchu sluch sluchu sluchem
cheir f χείρ χειρός χεῖρα χειρί | ruka ruky ruce ruku ruce rukou
kephale f κεφαλή κεφαλῆς κεφαλήν κεφαλῇ | hlava hlavy hlavě hlavu hlavě hlavou
oikos m οἶκος οἴκου οἶκον οἴκῳ | dům domu domu dům domě domem
hestia f ἑστία ἑστίας ἑστίαν ἑστίᾳ | krb krbu krbu krb krbu krbem
pyle f πύλη πύλης πύλην πύλῃ | brána brány bráně bránu bráně bránou
klimax f κλῖμαξ κλίμακος κλίμακα κλίμακι | žebřík žebříku žebříku žebřík žebříku žebříkem
alsos n ἄλσος ἄλσους ἄλσος ἄλσει | háj háje háji háj háji hájem
horos m ὅρος ὅρου ὅρον ὅρῳ | hranice hranice hranici hranici hranici hranicí
oros n ὄρος ὄρους ὄρος ὄρει | hora hory hoře horu hoře horou
pedion n πεδίον πεδίου πεδίον πεδίῳ | pláň pláně pláni pláň pláni plání
kepos m κῆπος κήπου κῆπον κήπῳ | zahrada zahrady zahradě zahradu zahradě zahradou
karpos m καρπός καρποῦ καρπόν καρπῷ | plod plodu plodu plod plodu plodem
anthos n ἄνθος ἄνθους ἄνθος ἄνθει | květ květu květu květ květu květem
phyllon n φύλλον φύλλου φύλλον φύλλῳ | list listu listu list listu listem
pteron n πτερόν πτεροῦ πτερόν πτερῷ | pero pera peru pero peru perem
ornis m ὄρνις ὄρνιθος ὄρνιθα ὄρνιθι | pták ptáka ptákovi ptáka ptákovi ptákem
ichthys m ἰχθύς ἰχθύος ἰχθύν ἰχθύι | ryba ryby rybě rybu rybě rybou
ophis m ὄφις ὄφεως ὄφιν ὄφει | had hada hadovi hada hadovi hadem
lykos m λύκος λύκου λύκον λύκῳ | vlk vlka vlkovi vlka vlkovi vlkem
keros m κηρός κηροῦ κηρόν κηρῷ | vosk vosku vosku vosk vosku voskem
sideros m σίδηρος σιδήρου σίδηρον σιδήρῳ | železo železa železu železo železe železem
chalkos m χαλκός χαλκοῦ χαλκόν χαλκῷ | bronz bronzu bronzu bronz bronzu bronzem
hals m ἅλς ἁλός ἅλα ἁλί | sůl soli soli sůl soli solí
elaion n ἔλαιον ἐλαίου ἔλαιον ἐλαίῳ | olej oleje oleji olej oleji olejem
lychnos m λύχνος λύχνου λύχνον λύχνῳ | lampa lampy lampě lampu lampě lampou
skia f σκιά σκιᾶς σκιάν σκιᾷ | stín stínu stínu stín stínu stínem
katoptron n κάτοπτρον κατόπτρου κάτοπτρον κατόπτρῳ | zrcadlo zrcadla zrcadlu zrcadlo zrcadle zrcadlem
gramma n γράμμα γράμματος γράμμα γράμματι | písmeno písmene písmenu písmeno písmenu písmenem
biblion n βιβλίον βιβλίου βιβλίον βιβλίῳ | kniha knihy knize knihu knize knihou
arithmos m ἀριθμός ἀριθμοῦ ἀριθμόν ἀριθμῷ | číslo čísla číslu číslo čísle číslem
gnomon m γνώμων γνώμονος γνώμονα γνώμονι | ukazatel ukazatele ukazateli ukazatel ukazateli ukazatelem
kentron n κέντρον κέντρου κέντρον κέντρῳ | střed středu středu střed středu středem
sphaira f σφαῖρα σφαίρας σφαῖραν σφαίρᾳ | koule koule kouli kouli kouli koulí
chora f χώρα χώρας χώραν χώρᾳ | krajina krajiny krajině krajinu krajině krajinou
kenon n κενόν κενοῦ κενόν κενῷ | prázdno prázdna prázdnu prázdno prázdnu prázdnem
hyle f ὕλη ὕλης ὕλην ὕλῃ | látka látky látce látku látce látkou
krisis f κρίσις κρίσεως κρίσιν κρίσει | soud soudu soudu soud soudu soudem
horme f ὁρμή ὁρμῆς ὁρμήν ὁρμῇ | pud pudu pudu pud pudu pudem
dynamis f δύναμις δυνάμεως δύναμιν δυνάμει | síla síly síle sílu síle silou
bia f βία βίας βίαν βίᾳ | násilí násilí násilí násilí násilí násilím
eirene f εἰρήνη εἰρήνης εἰρήνην εἰρήνῃ | mír míru míru mír míru mírem
hoplon n ὅπλον ὅπλου ὅπλον ὅπλῳ | zbraň zbraně zbrani zbraň zbrani zbraní
nike f νίκη νίκης νίκην νίκῃ | vítězství vítězství vítězství vítězství vítězství vítězstvím
time f τιμή τιμῆς τιμήν τιμῇ | čest cti cti čest cti ctí
thymos m θυμός θυμοῦ θυμόν θυμῷ | duch ducha duchu ducha duchu duchem
pistis f πίστις πίστεως πίστιν πίστει | důvěra důvěry důvěře důvěru důvěře důvěrou
agrypnia f ἀγρυπνία ἀγρυπνίας ἀγρυπνίαν ἀγρυπνίᾳ | bdění bdění bdění bdění bdění bděním
psammos f ψάμμος ψάμμου ψάμμον ψάμμῳ | písek písku písku písek písku pískem
aphros m ἀφρός ἀφροῦ ἀφρόν ἀφρῷ | pěna pěny pěně pěnu pěně pěnou
histion n ἱστίον ἱστίου ἱστίον ἱστίῳ | plachta plachty plachtě plachtu plachtě plachtou
kope f κώπη κώπης κώπην κώπῃ | veslo vesla veslu veslo vesle veslem
ankyra f ἄγκυρα ἀγκύρας ἄγκυραν ἀγκύρᾳ | kotva kotvy kotvě kotvu kotvě kotvou
akte f ἀκτή ἀκτῆς ἀκτήν ἀκτῇ | břeh břehu břehu břeh břehu břehem
nesos f νῆσος νήσου νῆσον νήσῳ | ostrov ostrova ostrovu ostrov ostrově ostrovem
petra f πέτρα πέτρας πέτραν πέτρᾳ | skála skály skále skálu skále skálou
ietros m ἰητρός ἰητροῦ ἰητρόν ἰητρῷ | lékař lékaře lékaři lékaře lékaři lékařem
"""

# Alternative spellings: on some uses a noun is keyed (and for the Greek, written) otherwise.
# key: (alternative key, alternative Greek forms or None for the same forms)
ALTERNATIVES = {
    "D": {
        "psyche": ("psuche", None),
        "harmonia": ("harmonie", "ἁρμονίη ἁρμονίης ἁρμονίην ἁρμονίῃ"),
        "chronos": ("khronos", None),
    },
    "V": {
        "thalassa": ("thalatta", "θάλαττα θαλάττης θάλατταν θαλάττῃ"),
        "ietros": ("iatros", "ἰατρός ἰατροῦ ἰατρόν ἰατρῷ"),
        "nyx": ("nux", None),
    },
}

# How often each author reaches for a noun: c core, h high, m common, r rare (used once).
TIERS = {
    "D": {
        "c": "logos psyche pyr kosmos theos dike chronos",
        "h": "nous physis hydor ge harmonia polemos hypnos thanatos hodos aion",
        "m": """aer eris philia zoe potamos helios nyx hemera phos skotos metron arche telos
                peras sophia doxa aletheia nomos polis kairos hedone soma ouranos kyklos genesis
                phthora kinesis eikon onoma ergon mythos oneiros pathos hybris sophrosyne ananke
                tyche kardia haima sema pege rhiza sperma kapnos tephra anemos pneuma aster
                selene mneme lethe elpis""",
        "r": """chrysos lithos dendron nephos ombros kryos agora basileus doulos pais geron xenos
                mantis poietes hippos kyon bous melissa meli artos keros sideros chalkos hals
                elaion lychnos skia katoptron gramma biblion arithmos gnomon kentron sphaira chora
                kenon hyle krisis horme dynamis bia eirene hoplon nike time thymos pistis agrypnia
                orge phobos eros kallos aidos ploutos penia phone siope ophthalmos akoe cheir
                kephale oikos hestia pyle klimax alsos horos oros pedion kepos karpos anthos
                phyllon pteron ornis ichthys ophis lykos""",
    },
    "V": {
        "c": "thalassa psyche soma nyx",
        "h": "naus anemos aster nosos pharmakon kyma ietros",
        "m": """theos limen eos hesperos selene hygieia ponos haima kardia oinos meli cheimon
                theros ear mneme lethe elpis eros hypnos oneiros pneuma ichthys akte nesos
                psammos aphros""",
        "r": """histion kope ankyra petra melissa anthos karpos phyllon ornis kallos phobos
                orge penia ploutos phone siope kephale cheir oikos hestia lychnos artos xenos
                geron pais kyon""",
    },
}

# Sentence frames. (Greek, Czech, weight)
FRAMES = {
    "D": [
        ("<A:N> {P}.", "<A:n> {P}.", 9),
        ("ὥσπερ <A:N> {P}, οὕτως καὶ <B:N> {Q}.", "<B:n> {Q} tak, jako <A:n> {P}.", 3),
        ("<A:N:μὲν> {P}, <B:N:δὲ> {Q}.", "<A:n> {P} a <B:n> naopak {Q}.", 3),
        ("εἰ <A:N> {P}, καὶ <B:N> {Q}.", "I <B:n> {Q} tehdy, když <A:n> {P}.", 2),
        ("λέγω δὲ ὅτι <A:N> {P}.", "Pravím však, že <A:n> {P}.", 2),
        ("ἀεὶ <A:N> {P}.", "<A:n> vždy {P}.", 2),
        ("καὶ <A:N> {P}, καὶ οὐδεὶς αἰσθάνεται.", "Nikdo nepozoruje, že i <A:n> {P}.", 2),
        ("πολλάκις <A:N> {P}.", "Často <A:n> {P}.", 1),
        ("τὸ δὲ θαυμαστόν· <A:N> {P}.", "Podivné však je toto: <A:n> {P}.", 1),
        ("πῶς <A:N> {P};", "Jak to, že <A:n> {P}?", 1),
        ("οὐδεὶς οἶδεν ὅτι <A:N> {P}.", "Nikdo neví, že <A:n> {P}.", 1),
        ("οἱ ἄνθρωποι{anthropos} οὐκ ἐπίστανται ὅτι <A:N> {P}.", "Lidé{anthropos} nevědí, že <A:n> {P}.", 2),
        ("καὶ ἐν <B:D> <A:N> {P}.", "I v <B:l> <A:n> {P}.", 1),
        ("<A:N> <B:G> εἰκών{eikon} ἐστιν.", "<A:n> je obrazem{eikon} <B:g>.", 2),
        ("<A:N> καὶ <B:N> ἀλλήλων δέονται.", "<A:n> a <B:n> se navzájem potřebují.", 2),
        ("ἄνευ <A:G> οὐκ ἔστιν <B:N>.", "Bez <A:g> není ani <B:n>.", 2),
        ("ἡ αὐτὴ ὁδὸς{hodos} <A:G> καὶ <B:G>.", "Cesta{hodos} <A:g> i <B:g> je jedna.", 1),
        ("οὐκ ἔστι γνῶναι{gignosko} <A:A> ἄνευ <B:G>.", "Nelze poznat{gignosko} <A:a> bez <B:g>.", 2),
        ("χρὴ τιμᾶν <A:A> μᾶλλον ἢ <B:A>.", "Je třeba ctít <A:a> více než <B:a>.", 2),
        ("ὁ μὲν σοφὸς{sophos} ζητεῖ{zeteo} <A:A>, ὁ δὲ ἄφρων <B:A>.", "Moudrý{sophos} hledá{zeteo} <A:a> a pošetilec <B:a>.", 1),
        ("<A:N> <B:G> σκιά ἐστιν.", "<A:n> je stínem <B:g>.", 1),
        ("ἐν <A:D> οἰκεῖ{oikeo} <B:N>.", "V <A:l> přebývá{oikeo} <B:n>.", 2),
        ("διὰ <A:G> ὁρῶμεν{horao} <B:A>.", "Skrze <A:a> vidíme{horao} <B:a>.", 2),
        ("ὅπου <A:N> πάρεστιν, ἐκεῖ καὶ <B:N>.", "I <B:n> je tam, kde je <A:n>.", 2),
        ("ὁ θεὸς{theos} <A:A> καὶ <B:A> ἐκέρασεν{kerannymi}.", "Bůh{theos} smísil{kerannymi} <A:a> s <B:i>.", 1),
        ("<A:A> οὐκ ἄν τις φύγοι.", "<A:d> nikdo neunikne.", 1),
        ("πάντα ἐκ <A:G>, καὶ πάντα εἰς <A:A>.", "Vše z <A:g> a vše do <A:g>.", 1),
        ("ὁ κοινὸς_λόγος{koinos_logos} <A:G> καὶ <B:G> ἐστίν.", "Společné_slovo{koinos_logos} patří <A:d> i <B:d>.", 1),
        ("τὰ_πάντα{ta_panta} ἐν <A:D> κεῖται{keimai}.", "Všechny_věci{ta_panta} spočívají{keimai} v <A:l>.", 1),
        ("τὸ_ἄπειρον{to_apeiron} <A:A> περιέχει{periecho}.", "Neomezené{to_apeiron} obklopuje{periecho} <A:a>.", 1),
        ("<A:N> ἀρχὴ{arche} <B:G>.", "<A:n> je počátkem{arche} <B:g>.", 2),
        ("<A:N> τέλος{telos} <B:G>.", "<A:n> je koncem{telos} <B:g>.", 1),
        ("δεῖ <A:A> ἐκ <B:G> μανθάνειν{manthano}.", "<A:a> je třeba poznávat{manthano} z <B:g>.", 2),
        ("ἐὰν μὴ <A:A> ἔχῃς, <B:A> οὐχ εὑρήσεις.", "<B:a> nenalezneš, nemáš-li <A:a>.", 1),
        ("οὐ γὰρ <A:N> ἀλλὰ <B:N> τὰ_πάντα{ta_panta} ἄγει.", "Vždyť všechny_věci{ta_panta} vede <B:n> a nikoli <A:n>.", 1),
    ],
    "V": [
        ("<A:N> {P}.", "<A:n> {P}.", 8),
        ("ὡς <A:N> {P}, ὧδε καὶ <B:N> {Q}.", "<B:n> {Q} tak, jako <A:n> {P}.", 3),
        ("ὦ φίλε, μὴ πίστευε <A:D>.", "Příteli, nevěř <A:d>.", 1),
        ("φεῦγε <A:A> καὶ <B:A>.", "Vyhýbej se <A:d> i <B:d>.", 1),
        ("ὑμνέω <A:A> καὶ <B:A>.", "Opěvuji <A:a> i <B:a>.", 1),
        ("πρὸς <A:A> πλέομεν{pleo}, οὐ πρὸς <B:A>.", "Plujeme{pleo} k <A:d> a ne k <B:d>.", 1),
        ("ἐν <A:D> <B:N> ὡς ἐν λιμένι{limen}.", "V <A:l> je <B:n> jako v přístavu{limen}.", 1),
        ("<B:N> ἰητρὸς{ietros} <A:G>.", "<B:n> je lékařem{ietros} <A:g>.", 1),
        ("νυκτὸς{nyx} <A:N> {P}.", "V noci{nyx} <A:n> {P}.", 2),
        ("ἅμα ἠοῖ{eos} <A:N> {P}.", "Za jitra{eos} <A:n> {P}.", 1),
        ("τίς <A:A> ἰήσεται;", "Kdo vyléčí <A:a>?", 1),
        ("οὐ <A:N> {P}, ἀλλὰ <B:N>.", "To <B:n> {P} a nikoli <A:n>.", 1),
        ("ὁ πλόος{ploos} μακρός, <A:N:δὲ> {P}.", "Plavba{ploos} je dlouhá, ale <A:n> {P}.", 1),
        ("πῖνε τὸν οἶνον{oinos} καὶ ἐπιλαθοῦ <A:G>.", "Pij víno{oinos} a zapomeň na <A:a>.", 1),
        ("ὅστις <A:A> ἔχει, <B:A> οὐ φοβεῖται.", "Nebojí se <B:g> ten, kdo má <A:a>.", 1),
        ("<A:N> καὶ <B:N> ἐν ταὐτῷ οἰκέουσιν.", "<A:n> a <B:n> bydlí pod jednou střechou.", 1),
    ],
}

# Predicates: (Greek, Czech, keyed). Keyed predicates are used a few times each, plain ones freely.
PREDICATES = {
    "D": [
        ("ῥεῖ{rheo} ἀπαύστως", "plyne{rheo} bez ustání"),
        ("γίγνεται{gignomai} ἐκ <X:G>", "vzniká{gignomai} z <X:g>"),
        ("εἰς <X:A> τελευτᾷ{teleutao}", "končí{teleutao} v <X:l>"),
        ("τρέφεται{trepho} ἐκ <X:G>", "se živí{trepho} z <X:g>"),
        ("κρύπτει{krypto} <X:A>", "skrývá{krypto} <X:a>"),
        ("φαίνεται{phaino} ἐν <X:D>", "se zjevuje{phaino} v <X:l>"),
        ("μετρεῖται{metreo} <X:D>", "se měří{metreo} <X:i>"),
        ("κυβερνᾷ{kybernao} <X:A>", "řídí{kybernao} <X:a>"),
        ("ἕπεται{hepomai} <X:D>", "následuje{hepomai} <X:a>"),
        ("φεύγει{pheugo} <X:A>", "prchá{pheugo} před <X:i>"),
        ("ἀνταγωνίζεται{agonizomai} <X:D>", "zápasí{agonizomai} s <X:i>"),
        ("ἀλλάσσεται{allasso} εἰς <X:A>", "se proměňuje{allasso} v <X:a>"),
        ("σβέννυται{sbennymi} ὑπὸ <X:G>", "hasne{sbennymi} působením <X:g>"),
        ("ἅπτεται{hapto} <X:G>", "se dotýká{hapto} <X:g>"),
        ("θνῄσκει{thnesko} καὶ πάλιν ἀναβιώσκεται", "umírá{thnesko} a znovu ožívá"),
        ("καθεύδει{katheudo} ἐν <X:D>", "spí{katheudo} v <X:l>"),
        ("ἐγείρεται{egeiro} ἐκ <X:G>", "se probouzí{egeiro} z <X:g>"),
        ("λανθάνει{lanthano} τοὺς πολλούς", "uniká{lanthano} mnohým"),
        ("αὔξεται{auxano} καὶ πάλιν φθίνει", "roste{auxano} a zase ubývá"),
        ("οὐδέποτε ἠρεμεῖ{eremeo}", "nikdy neodpočívá{eremeo}"),
        ("νικᾷ{nikao} <X:A>", "přemáhá{nikao} <X:a>"),
        ("ὑπείκει{hypeiko} <X:D>", "ustupuje{hypeiko} <X:d>"),
        ("σῴζει{sozo} <X:A>", "zachraňuje{sozo} <X:a>"),
        ("ἀπόλλυσι{apollymi} <X:A>", "hubí{apollymi} <X:a>"),
        ("διδάσκει{didasko} <X:A>", "učí{didasko} <X:a>"),
        ("δεσμεύει{desmeuo} <X:A>", "spoutává{desmeuo} <X:a>"),
        ("λύει{lyo} <X:A>", "rozvazuje{lyo} <X:a>"),
        ("ἐλέγχει{elencho} <X:A>", "usvědčuje{elencho} <X:a>"),
        ("μιμεῖται{mimeomai} <X:A>", "napodobuje{mimeomai} <X:a>"),
        ("διώκει{dioko} <X:A>", "pronásleduje{dioko} <X:a>"),
        ("στρέφεται{strepho} περὶ <X:A>", "se otáčí{strepho} kolem <X:g>"),
        ("ἀντίκειται{antikeimai} <X:D>", "stojí{antikeimai} proti <X:d>"),
        ("ἐκφαίνει{ekphaino} <X:A>", "odhaluje{ekphaino} <X:a>"),
        ("φθέγγεται{phthengomai} διὰ <X:G>", "promlouvá{phthengomai} skrze <X:a>"),
        ("μάχεται{machomai} <X:D>", "bojuje{machomai} s <X:i>"),
        ("συμφωνεῖ{symphoneo} <X:D>", "souzní{symphoneo} s <X:i>"),
        ("πλανᾶται{planao} ἄνευ <X:G>", "bloudí{planao} bez <X:g>"),
        ("ἀναπαύεται{anapauomai} ἐν <X:D>", "odpočívá{anapauomai} v <X:l>"),
        ("ἀδικεῖ{adikeo} <X:A>", "křivdí{adikeo} <X:d>"),
        ("τίκτει{tikto} <X:A>", "rodí{tikto} <X:a>"),
        ("ψύχεται{psycho} καὶ πάλιν θερμαίνεται", "chladne{psycho} a zase se ohřívá"),
        ("ἐκ <X:G> ἀρύεται{aryo}", "čerpá{aryo} z <X:g>"),
        ("κρίνει{krino} <X:A>", "soudí{krino} <X:a>"),
        ("οὐ ψεύδεται{pseudomai}", "neklame{pseudomai}"),
        ("ῥεῖ εἰς <X:A>", "stéká do <X:g>"),
        ("οὐ μένει", "netrvá"),
        ("ἐκ <X:G> γίγνεται", "vzniká z <X:g>"),
        ("κρύπτεται ὑπὸ <X:G>", "se skrývá pod <X:i>"),
        ("ἔχει <X:A> ἐν ἑαυτῷ", "má v sobě <X:a>"),
        ("οὐ παύεται", "neustává"),
        ("κινεῖ <X:A>", "hýbe <X:i>"),
        ("ὁρᾶται ἐν <X:D>", "se spatřuje v <X:l>"),
        ("μεταβάλλει εἰς <X:A>", "se mění v <X:a>"),
        ("ἄγει <X:A>", "vede <X:a>"),
        ("σιγᾷ", "mlčí"),
        ("ἀεὶ κινεῖται", "se stále pohybuje"),
        ("πλησιάζει <X:D>", "se blíží <X:d>"),
        ("ἀμείβεται <X:A>", "se střídá s <X:i>"),
        ("ἐκ <X:G> ἀναφαίνεται", "vyvstává z <X:g>"),
        ("οὐ φαίνεται", "se nezjevuje"),
        ("λύεται εἰς <X:A>", "se rozkládá v <X:a>"),
        ("φέρεται ἄνω", "se nese vzhůru"),
        ("κάτω φέρεται", "padá dolů"),
        ("περιέχει <X:A>", "obklopuje <X:a>"),
    ],
    "V": [
        ("πλεῖ{pleo} ἐπὶ <X:A>", "pluje{pleo} na <X:a>"),
        ("ἐκ <X:G> ἀναδύεται{anadyomai}", "se vynořuje{anadyomai} z <X:g>"),
        ("θάλπει{thalpo} <X:A>", "hřeje{thalpo} <X:a>"),
        ("ψύχει{psycho} <X:A>", "chladí{psycho} <X:a>"),
        ("ἰᾶται{iaomai} <X:A>", "léčí{iaomai} <X:a>"),
        ("τήκει{teko} <X:A>", "rozpouští{teko} <X:a>"),
        ("φθίνει{phthino} ἄνευ <X:G>", "chřadne{phthino} bez <X:g>"),
        ("δάκνει{dakno} <X:A>", "hryže{dakno} <X:a>"),
        ("ᾄδει{aido} ἐν <X:D>", "zpívá{aido} v <X:l>"),
        ("κλαίει{klaio} ἐπὶ <X:D>", "pláče{klaio} nad <X:i>"),
        ("φέρει{phero} <X:A>", "nese{phero} <X:a>"),
        ("ὁρμεῖ{hormeo} ἐν <X:D>", "kotví{hormeo} v <X:l>"),
        ("λάμπει{lampo} διὰ <X:G>", "svítí{lampo} skrze <X:a>"),
        ("δύεται{dyo} εἰς <X:A>", "zapadá{dyo} do <X:g>"),
        ("ἀνατέλλει{anatello} ἐκ <X:G>", "vychází{anatello} z <X:g>"),
        ("ῥέπει{rhepo} πρὸς <X:A>", "se kloní{rhepo} k <X:d>"),
        ("κεράννυται{kerannymi} <X:D>", "se mísí{kerannymi} s <X:i>"),
        ("πικραίνεται{pikraino}", "hořkne{pikraino}"),
        ("γλυκαίνει{glykaino} <X:A>", "sladí{glykaino} <X:a>"),
        ("μαραίνεται{maraino}", "vadne{maraino}"),
        ("ἀνθεῖ{antheo} ἐν <X:D>", "kvete{antheo} v <X:l>"),
        ("σαλεύει{saleuo} <X:A>", "rozkolísá{saleuo} <X:a>"),
        ("τρέφει{trepho} <X:A>", "živí{trepho} <X:a>"),
        ("οὐ παύεται", "neustává"),
        ("ἔρχεται ὡς κῦμα", "přichází jako vlna"),
        ("φεύγει πρὸς <X:A>", "prchá k <X:d>"),
        ("σιγᾷ", "mlčí"),
        ("οὐκ ἐπανέρχεται", "se nevrací"),
        ("λούει <X:A>", "omývá <X:a>"),
        ("ἐν <X:D> κρύπτεται", "se skrývá v <X:l>"),
        ("ἄγει <X:A> οἴκαδε", "vede <X:a> domů"),
        ("μένει ἐπὶ <X:G>", "čeká na <X:a>"),
    ],
}

# Commentary set off in square brackets: (Greek, Czech).
INTRO_LINES = {
    "D": [
        ("[ὁ δὲ Δορβαντεὺς ὧδέ φησιν]:", "[Dorvanteus pak praví takto]:"),
        ("[λέγει γὰρ ἐν τῷ περὶ φύσεως]:", "[praví totiž ve spise O přírodě]:"),
        ("[καὶ πάλιν]:", "[a opět]:"),
        ("[γράφει δὲ οὕτως]:", "[píše pak takto]:"),
        ("[ἐν τῷ {ORD} βιβλίῳ]:", "[{VORD} knize]:"),
        ("[ταῦτα κατὰ λέξιν]:", "[doslova takto]:"),
    ],
    "V": [
        ("[ὁ δὲ Βελμιροδάνης ᾄδει]:", "[Velmirodan pak zpívá]:"),
        ("[ἐν τοῖς Ναυτικοῖς]:", "[v Plavebních písních]:"),
        ("[καὶ πάλιν]:", "[a opět]:"),
    ],
}

SPAN_INTROS = {
    "D": [
        (("[ὁ δὲ Δορβαντεὺς ἐν τῷ {ORD}", "περὶ <Z:G> ὧδε διαλέγεται]:"),
         ("[Dorvanteus pak {VORD} knize", "o <Z:l> rozmlouvá takto]:")),
        (("[καὶ ἐν τοῖς ἑξῆς ἐπάγει", "τὸν περὶ <Z:G> λόγον]:"),
         ("[a v dalším připojuje", "výklad o <Z:l>]:")),
        (("[ἐπαινεῖ δὲ ὁ Δορβαντεὺς", "<Z:A> καὶ λέγει]:"),
         ("[Dorvanteus pak chválí", "<Z:a> a praví]:")),
    ],
    "V": [
        (("[ὁ δὲ Βελμιροδάνης ἐν ᾠδῇ", "περὶ <Z:G> ᾄδει]:"),
         ("[Velmirodan pak v písni", "zpívá o <Z:l>]:")),
    ],
}

INQUITS = {
    "D": [("[φησί],", "[praví]"), ("[φησὶν ὁ Δορβαντεύς],", "[praví Dorvanteus]"),
          ("[ὡς αὐτὸς λέγει],", "[jak sám říká]")],
    "V": [("[φησί],", "[praví]"), ("[ὡς ᾄδει],", "[jak zpívá]")],
}

GLOSSES = [("[τουτέστι", "[to jest"), ("[ἤγουν", "[totiž")]

LINE_END_NOTES = {
    "D": [
        ("[τὰ λοιπὰ ἐκλείπει].", "[zbytek chybí]."),
        ("[ἐνταῦθα διέφθαρται τὸ κείμενον].", "[zde je text porušen]."),
        ("[ταῦτα δὲ περὶ <Z:G> εἴρηται].", "[to je řečeno o <Z:l>]."),
        ("[λέγει δὲ <Z:A>].", "[míní tím <Z:a>]."),
    ],
    "V": [
        ("[τὰ λοιπὰ ἐκλείπει].", "[zbytek chybí]."),
        ("[λέγει δὲ <Z:A>].", "[míní tím <Z:a>]."),
    ],
}

SPAN_GAPS = [(("[τὰ δὲ ἑξῆς", "διέφθαρται]."), ("[další text", "je porušen]."))]

PRELUDES = {
    "D": [
        ("Καλλιφράδης ἐν τῷ {ORD} τῶν Ὑπομνημάτων περὶ <Z:G> διαλεγόμενος παρατίθεται τάδε",
         "Kalliphradés {VORD} knize Komentářů, kde pojednává o <Z:l>, uvádí toto"),
        ("Πολυφράδμων ὁ γραμματικὸς τὴν λέξιν <Z:G> ἐξηγούμενος",
         "Gramatik Polyfradmón při výkladu slova <Z:g>"),
        ("Ἐρασιμήδης ἐν ταῖς Ἐκλογαῖς· ὁ δὲ Δορβαντεὺς <Z:A> <Y:A> ἐκάλει{kaleo}",
         "Erasimédés ve Výboru: Dorvanteus pak nazýval{kaleo} <Z:a> <Y:i>"),
        ("λείπει ἡ ἀρχὴ τοῦ χωρίου", "začátek místa chybí"),
        ("ἐκ τῆς Συναγωγῆς Καλλιφράδους", "ze Sbírky Kalliphradéta"),
    ],
    "V": [
        ("Θαλασσίων ἐν τῇ Ἀνθολογίᾳ ὑπὸ τὸ κεφάλαιον περὶ <Z:G>",
         "Thalassión ve Florilegiu v oddílu o <Z:l>"),
        ("Κλεαρίστη ἐν ταῖς Ἐπιστολαῖς τὸν Βελμιροδάνην μέμνηται",
         "Klearisté v Listech vzpomíná Velmirodana"),
    ],
}

# Transmitting sources for the references: (Greek, Czech).
SOURCES = {
    "D": [("Καλλιφράδης, Ὑπομν.", "Kalliphradés, Komentáře"),
          ("Ἐρασιμήδης, Ἐκλογαὶ", "Erasimédés, Výbor"),
          ("Πολυφράδμων, Λέξεις", "Polyfradmón, Slovník")],
    "V": [("Θαλασσίων, Ἀνθολ.", "Thalassión, Florilegium"),
          ("Κλεαρίστη, Ἐπιστ.", "Klearisté, Listy"),
          ("Πολυφράδμων, Λέξεις", "Polyfradmón, Slovník")],
}

EDITORS = {
    "D": ["(Kestrup I)", "(Kestrup II)", "(Vaňátko)", "(Vaňátko 2)", "(Lindholt)",
          "(Kestrup II 4)", "(Orsenigo)"],
    "V": ["(Lindholt)", "(Lindholt II)", "(Vaňátko)", "(Brenneisen)"],
}

ORDINALS = [("πρώτῳ", "v první"), ("δευτέρῳ", "ve druhé"), ("τρίτῳ", "ve třetí"),
            ("τετάρτῳ", "ve čtvrté"), ("πέμπτῳ", "v páté")]

ROMAN = ["I", "II", "III", "IV", "V", "VI", "VII"]
GREEK_NUMERALS = ["Α", "Β", "Γ", "Δ", "Ε", "Ϛ", "Ζ"]

# Fragments written out whole. Lines are (label, Greek, Czech); refs likewise.
FIXED = {
    "D": {
        "B_1": {
            "note": "(Kestrup I)",
            "prelude": [("1", "Καλλιφράδης ἐν ἀρχῇ τῶν Ὑπομνημάτων τὸ προοίμιον τοῦ Δορβαντέως παρατίθεται",
                         "Kalliphradés na počátku Komentářů cituje Dorvanteův úvod")],
            "lines": [
                ("1", "περὶ πυρὸς{pyr} καὶ ψυχῆς{psyche} ἐρέω ὅσα με ὁ ποταμὸς{potamos} νυκτὸς ἐδίδαξεν.",
                      "O ohni{pyr} a o duši{psyche} povím, co mne řeka{potamos} v noci naučila."),
                ("2", "ἔστι δὲ ὁ λόγος{logos} [φησίν], μακρὸς καὶ σκολιός, ὥσπερ ἡ ὁδὸς{hodos} παρὰ τὴν ὄχθην.",
                      "Slovo{logos} [praví] je dlouhé a křivolaké jako cesta{hodos} podél břehu."),
                ("2", "", ""),
                ("3", "|{nous}| δὲ ἡγεμὼν τῆς ὁδοῦ{hodos} καὶ οὐχ ἡ δόξα{doxa}",
                      "Na cestě{hodos} však vede |{nous}| a nikoli zdání{doxa}"),
            ],
            "refs": [("(1,1)", "Καλλιφράδης, Ὑπομν. Α\t1,1", "Kalliphradés, Komentáře I\t1,1"),
                     ("2", "Πολυφράδμων, Λέξεις\ts.v. ὄχθη", "Polyfradmón, Slovník\theslo ὄχθη")],
        },
        "B_19": {
            "note": "(Vaňátko)",
            "lines": [("1", "ὁ κάραβος{karabos} ἐν τῇ πέτρᾳ κοιμᾶται καὶ τοῦ κύματος οὐ φροντίζει.",
                            "Langusta{karabos} spí ve skále a o vlnu nedbá.")],
            "refs": [("(7,2)", "Ἐρασιμήδης, Ἐκλογαὶ Β\t7,2", "Erasimédés, Výbor II\t7,2")],
        },
        "B_44": {
            "note": "(Kestrup II)",
            "lines": [("1", "σπόγγος{spongos} τὴν ἅλμην{halme} πίνει καὶ οὐ μεθύει.",
                            "Houba{spongos} pije lák{halme} a neopíjí se.")],
            "refs": [("1", "Πολυφράδμων, Λέξεις\ts.v. σπόγγος", "Polyfradmón, Slovník\theslo σπόγγος")],
        },
        "B_69": {
            "note": "",
            "lines": [("1", "ἡ κίχλη{kichle}| ᾄδει [sc. τῷ ἡλίῳ]{helios}",
                            "Drozd{kichle}| zpívá [tj. slunci]{helios}"),
                      ("2", "καὶ [ὡς ἔοικε] τὸν λόγον{logos}| οὐκ οἶδεν.",
                            "a [jak se zdá] slovo{logos}| nezná.")],
            "refs": [],
        },
        "B_96": {
            "note": "(Lindholt)",
            "lines": [("1", "ἄγκιστρον{ankistron} τὸν ἰχθὺν οὐκ ἐρωτᾷ.",
                            "Háček{ankistron} se ryby neptá.")],
            "refs": [("(22,9)", "Καλλιφράδης, Ὑπομν. Δ\t22,9", "Kalliphradés, Komentáře IV\t22,9")],
        },
        "B_118": {
            "note": "(Kestrup II)",
            "lines": [("1", "ὁ κεραμεὺς{kerameus} τὸν πηλὸν{pelos} στρέφει,",
                            "Hrnčíř{kerameus} otáčí hlínou{pelos},"),
                      ("2", "ὁ δὲ πηλὸς{pelos} τὸν κεραμέα{kerameus}| [ὡς δοκεῖ τισιν].",
                            "hlína{pelos} však hrnčířem{kerameus}| [jak se někomu zdá]."),
                      ("3", "…", "…")],
            "refs": [("(3,14)", "Ἐρασιμήδης, Ἐκλογαὶ Α\t3,14\tp. 88 Kestrup",
                                "Erasimédés, Výbor I\t3,14\ts. 88 Kestrup")],
        },
    },
    "V": {
        "B_1": {
            "note": "(Lindholt)",
            "lines": [
                ("1", "[ἀρχὴ τοῦ ᾄσματος]:", "[začátek zpěvu]:"),
                ("2", "ὑμνέω τὴν θάλασσαν{thalassa} καὶ τὰς νῆας{naus} αἳ φέρουσι τὸν πόνον{ponos} ἡμέων",
                      "Opěvuji moře{thalassa} a lodi{naus} nesoucí naši námahu{ponos}"),
                ("3", "καὶ τὸν ἰητρὸν{ietros} ὃς ἐν χειμῶνι{cheimon} ψυχὰς{psyche} ἰᾶται.",
                      "i lékaře{ietros} léčícího v zimě{cheimon} duše{psyche}."),
            ],
            "refs": [("(3,12)", "Θαλασσίων, Ἀνθολ. Γ\t12", "Thalassión, Florilegium III\t12")],
        },
        "B_9": {
            "note": "(Vaňátko)",
            "lines": [("1", "κόχλος{kochlos} ἐν ψάμμῳ τὸν ἦχον τῆς θαλάσσης φυλάσσει.",
                            "Ulita{kochlos} v písku chová hukot moře.")],
            "refs": [("1", "Κλεαρίστη, Ἐπιστ. 4\t2", "Klearisté, Listy 4\t2")],
        },
        "B_17": {
            "note": "",
            "lines": [("1", "[ἀδήλου τινὸς ᾄσματος]:", "[z neznámé písně]:"),
                      ("2", "τὸν δελφῖνα{delphis}| οὐδεὶς ἐδίδαξε νεῖν.",
                            "Delfína{delphis}| nikdo neučil plavat.")],
            "refs": [],
        },
    },
}
