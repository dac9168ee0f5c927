<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AccountText</name>
    <message>
        <source>Displays the last 500 transactions for your account. (Prices are in your account&apos;s base currency)</source>
        <translation>Zeigt die letzten 500 Buchungen Ihres Kontos. (Preise in der Grundwährung Ihres Kontos)</translation>
    </message>
    <message>
        <source>Saved email messaging preferences</source>
        <translation>Die Einstellungen für E-Mail-Nachrichten wurden gespeichert</translation>
    </message>
    <message>
        <source>Bad email messaging settings provided. You must provide an email code (and email addresses to filter if email filtering is enabled)</source>
        <translation>Ungültige Einstellungen für E-Mail-Nachrichten. Sie müssen einen E-Mail-Code angeben (und die zu filternden E-Mail-Adressen, wenn der E-Mail-Filter eingeschaltet ist)</translation>
    </message>
    <message>
        <source>An error occured while trying to save your email messaging preferences</source>
        <translation>Beim Speichern Ihrer Einstellungen für E-Mail-Nachrichten ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Sending:</source>
        <translation>Senden:</translation>
    </message>
    <message>
        <source>Ask before a send that takes more &amp;messages than:</source>
        <translation>Vor einem Versand nachfragen, der mehr &amp;Nachrichten braucht als:</translation>
    </message>
    <message>
        <source> messages</source>
        <translation> Nachrichten</translation>
    </message>
    <message>
        <source>No old password has been provided that is between 6 and 10 characters.</source>
        <translation>Es wurde kein altes Passwort mit 6 bis 10 Zeichen angegeben.</translation>
    </message>
    <message>
        <source>No new password has been provided that is between 6 and 10 characters.</source>
        <translation>Es wurde kein neues Passwort mit 6 bis 10 Zeichen angegeben.</translation>
    </message>
    <message>
        <source>Password must contain some characters and some numbers.</source>
        <translation>Das Passwort muss Buchstaben und Ziffern enthalten.</translation>
    </message>
    <message>
        <source>No new retype password has been provided that is between 6 and 10 characters.</source>
        <translation>Die Wiederholung des neuen Passworts hat nicht 6 bis 10 Zeichen.</translation>
    </message>
    <message>
        <source>The new password and retyped password does not match. Please enter the passwords match.</source>
        <translation>Das neue Passwort und seine Wiederholung stimmen nicht überein. Bitte geben Sie zweimal dasselbe Passwort ein.</translation>
    </message>
    <message>
        <source>Your password has successfully been updated!</source>
        <translation>Ihr Passwort wurde erfolgreich geändert!</translation>
    </message>
    <message>
        <source>Could not successfully set the new password. Error: %1</source>
        <translation>Das neue Passwort konnte nicht gesetzt werden. Fehler: %1</translation>
    </message>
    <message>
        <source>The character %2 in &quot;%1&quot; cannot be sent to the gateway. Remove it and try again.</source>
        <translation>Das Zeichen %2 in „%1“ kann nicht an das Gateway gesendet werden. Entfernen Sie es und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds a character that cannot be sent to the gateway. Remove it and try again.</source>
        <translation>„%1“ enthält ein Zeichen, das nicht an das Gateway gesendet werden kann. Entfernen Sie es und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Select the folder where your Contacts will be stored. Store this on a network if you wish to share with other users.</source>
        <translation>Wählen Sie den Ordner, in dem Ihre Kontakte gespeichert werden. Legen Sie ihn ins Netzwerk, wenn Sie ihn mit anderen Benutzern teilen möchten.</translation>
    </message>
    <message>
        <source>Select the folder where your Templates will be stored. Store this on a network if you wish to share with other users.</source>
        <translation>Wählen Sie den Ordner, in dem Ihre Vorlagen gespeichert werden. Legen Sie ihn ins Netzwerk, wenn Sie ihn mit anderen Benutzern teilen möchten.</translation>
    </message>
    <message>
        <source>You have changed your storage directory for your Contacts. You must exit application and restart application before using</source>
        <translation>Sie haben den Speicherordner Ihrer Kontakte geändert. Beenden Sie das Programm und starten Sie es neu, bevor Sie weiterarbeiten</translation>
    </message>
    <message>
        <source>You have changed your storage directory for your Templates. You must exit application and restart application before using</source>
        <translation>Sie haben den Speicherordner Ihrer Vorlagen geändert. Beenden Sie das Programm und starten Sie es neu, bevor Sie weiterarbeiten</translation>
    </message>
    <message>
        <source>You can receive SMS (plain text and international character set text messages), MMS (sound, picture and videos etc) and WAP SI messages sent from mobile phones and PDA devices for free. </source>
        <translation>Sie können SMS (reiner Text und Text mit internationalen Zeichensätzen), MMS (Ton, Bilder, Videos usw.) und WAP-SI-Nachrichten von Mobiltelefonen und PDAs kostenlos empfangen. </translation>
    </message>
    <message>
        <source>If your parent account has been assigned a dedicated number then it is possible for you to receive replies to your SMS.<byte value="xd"/>
Email Quillmoor for further information.</source>
        <translation>Wenn Ihrem übergeordneten Konto eine eigene Nummer zugewiesen wurde, können Sie Antworten auf Ihre SMS empfangen.<byte value="xd"/>
Schreiben Sie Quillmoor eine E-Mail für weitere Informationen.</translation>
    </message>
    <message>
        <source>Your Quillmoor Allocated Number* is:</source>
        <translation>Ihre von Quillmoor zugewiesene Nummer* lautet:</translation>
    </message>
    <message>
        <source>Receiving messages is for free. The sender will be charged at the usual rates set by their carrier they are subscribed to. To read more and see examples on how this works then click the below link:</source>
        <translation>Der Empfang von Nachrichten ist kostenlos. Dem Absender werden die üblichen Gebühren seines Mobilfunkanbieters berechnet. Mehr dazu und Beispiele, wie das funktioniert, finden Sie unter dem folgenden Link:</translation>
    </message>
    <message>
        <source>*  If using messages for commercial use then please contact Quillmoor to obtain your own dedicated number.</source>
        <translation>*  Wenn Sie Nachrichten gewerblich nutzen, wenden Sie sich bitte an Quillmoor, um eine eigene Nummer zu erhalten.</translation>
    </message>
</context>
<context>
    <name>AddressBookText</name>
    <message>
        <source>There was a problem saving your contact to the database group. Error=</source>
        <translation>Beim Speichern Ihres Kontakts in der Gruppe der Datenbank ist ein Problem aufgetreten. Fehler=</translation>
    </message>
    <message>
        <source>There was a problem deleting a contact from your database. Error=</source>
        <translation>Beim Löschen eines Kontakts aus Ihrer Datenbank ist ein Problem aufgetreten. Fehler=</translation>
    </message>
    <message>
        <source>Can&apos;t create the personal contacts database:</source>
        <translation>Die Datenbank der persönlichen Kontakte kann nicht angelegt werden:</translation>
    </message>
    <message>
        <source>There was a problem connecting to the database. Please ensure you can connect to the database storage location. Error=</source>
        <translation>Beim Verbinden mit der Datenbank ist ein Problem aufgetreten. Bitte stellen Sie sicher, dass der Speicherort der Datenbank erreichbar ist. Fehler=</translation>
    </message>
    <message>
        <source>There was a problem trying to save your contact to the database. Error=</source>
        <translation>Beim Speichern Ihres Kontakts in der Datenbank ist ein Problem aufgetreten. Fehler=</translation>
    </message>
    <message>
        <source>There was a problem trying to create your group in the database</source>
        <translation>Beim Anlegen Ihrer Gruppe in der Datenbank ist ein Problem aufgetreten</translation>
    </message>
    <message>
        <source>There was a problem trying to delete your group from the database</source>
        <translation>Beim Löschen Ihrer Gruppe aus der Datenbank ist ein Problem aufgetreten</translation>
    </message>
    <message>
        <source> Error=</source>
        <translation> Fehler=</translation>
    </message>
    <message>
        <source>Loading all Contacts...</source>
        <translation>Alle Kontakte werden geladen...</translation>
    </message>
    <message>
        <source>Loading all Contacts (%i Loaded)...</source>
        <translation>Alle Kontakte werden geladen (%i geladen)...</translation>
    </message>
    <message>
        <source>Loading Group &quot;%1&quot;...</source>
        <translation>Gruppe „%1“ wird geladen...</translation>
    </message>
    <message>
        <source>No contact name was given.</source>
        <translation>Es wurde kein Name für den Kontakt angegeben.</translation>
    </message>
    <message>
        <source>Invalid Email Address</source>
        <translation>Ungültige E-Mail-Adresse</translation>
    </message>
    <message>
        <source>Invalid Phone Number. Ensure that the phone number is in an International format.</source>
        <translation>Ungültige Telefonnummer. Die Telefonnummer muss im internationalen Format angegeben werden.</translation>
    </message>
    <message>
        <source>Invalid Fax Number</source>
        <translation>Ungültige Faxnummer</translation>
    </message>
    <message>
        <source>You must provide a valid phone number or valid fax number. </source>
        <translation>Sie müssen eine gültige Telefonnummer oder eine gültige Faxnummer angeben. </translation>
    </message>
    <message>
        <source>A contact with this name already exists</source>
        <translation>Es gibt bereits einen Kontakt mit diesem Namen</translation>
    </message>
    <message>
        <source>%1 is longer than %2 characters.</source>
        <translation>%1 ist länger als %2 Zeichen.</translation>
    </message>
    <message>
        <source>Select a &quot;Group&quot; Folder that you wish to delete. You can only delete Groups that you created.</source>
        <translation>Wählen Sie den Ordner der „Gruppe“, die Sie löschen möchten. Sie können nur Gruppen löschen, die Sie angelegt haben.</translation>
    </message>
    <message>
        <source>Quillmoor(TM) : Contact Details</source>
        <translation>Quillmoor(TM) : Kontaktdetails</translation>
    </message>
    <message>
        <source>Quillmoor(TM) : Group Details</source>
        <translation>Quillmoor(TM) : Gruppendetails</translation>
    </message>
    <message>
        <source>Quillmoor(TM) : Contacts</source>
        <translation>Quillmoor(TM) : Kontakte</translation>
    </message>
    <message>
        <source>All phone and fax numbers must be entered in the international format. For example a fax number in Australia would be written as %1. Click the below link to determine your Country and Area Codes for your phone number.</source>
        <translation>Alle Telefon- und Faxnummern müssen im internationalen Format eingegeben werden. Eine Faxnummer in Australien schreibt man zum Beispiel %1. Über den folgenden Link finden Sie die Landes- und Ortsvorwahl Ihrer Telefonnummer.</translation>
    </message>
    <message>
        <source>Select the SMS checkbox if the number supports SMS messaging and select the Media checkbox if the number supports WAP and/or MMS. If you do not correctly set the check boxes, then you will not be able to select your contact when sending SMS, WAP and/or MMS.</source>
        <translation>Setzen Sie das Häkchen bei SMS, wenn die Nummer SMS empfangen kann, und bei Medien, wenn sie WAP und/oder MMS empfangen kann. Sind die Häkchen nicht richtig gesetzt, können Sie den Kontakt beim Senden von SMS, WAP und/oder MMS nicht auswählen.</translation>
    </message>
    <message>
        <source>Use the Extra fields to assign attributes to your contacts. These can be used for selecting contact for messaging. For example: the Extra 1 field can be state/province/area, Extra 2 can be employer name etc.</source>
        <translation>Mit den Zusatzfeldern geben Sie Ihren Kontakten Merkmale, nach denen Sie Empfänger für Nachrichten auswählen können. Zum Beispiel kann Zusatz 1 das Bundesland, die Provinz oder die Region sein, Zusatz 2 der Arbeitgeber usw.</translation>
    </message>
    <message>
        <source>%1 contains the character %2, which cannot be stored.</source>
        <translation>%1 enthält das Zeichen %2, das nicht gespeichert werden kann.</translation>
    </message>
    <message>
        <source>%1 contains a tab, a line break or another control character, which cannot be stored.</source>
        <translation>%1 enthält einen Tabulator, einen Zeilenumbruch oder ein anderes Steuerzeichen, das nicht gespeichert werden kann.</translation>
    </message>
    <message>
        <source>Group name cannot be blank</source>
        <translation>Der Gruppenname darf nicht leer sein</translation>
    </message>
    <message>
        <source>A group with this name already exists.</source>
        <translation>Es gibt bereits eine Gruppe mit diesem Namen.</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this contact from the group?</source>
        <translation>Möchten Sie diesen Kontakt wirklich aus der Gruppe entfernen?</translation>
    </message>
    <message>
        <source>Use this to select your contacts based on the Extra attributes assigned. Simply just select the attributes you want in the listbox. Multiple attributes is permitted.</source>
        <translation>Hiermit wählen Sie Ihre Kontakte nach den zugewiesenen Zusatzmerkmalen aus. Wählen Sie einfach die gewünschten Merkmale in der Liste. Mehrere Merkmale sind erlaubt.</translation>
    </message>
    <message>
        <source>You have not selected one or more Extra properties you would like to filter your Contacts on.</source>
        <translation>Sie haben kein Zusatzmerkmal gewählt, nach dem Ihre Kontakte gefiltert werden sollen.</translation>
    </message>
    <message>
        <source>Address Book</source>
        <translation>Adressbuch</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstige</translation>
    </message>
    <message>
        <source>Your Address Book for all your Contacts</source>
        <translation>Ihr Adressbuch für alle Ihre Kontakte</translation>
    </message>
    <message>
        <source>All your contacts sorted in Alphabetic order. You cannot create contacts
under these folders as they are READONLY. Deleting or modifying is permitted</source>
        <translation>Alle Ihre Kontakte in alphabetischer Reihenfolge. In diesen Ordnern können Sie keine Kontakte
anlegen, da sie SCHREIBGESCHÜTZT sind. Löschen und Ändern ist erlaubt</translation>
    </message>
    <message>
        <source>You must select a &quot;Group&quot; or &quot;My Personal Contacts&quot; Folder. Contacts can only be added into these Folders.</source>
        <translation>Sie müssen einen Ordner „Gruppe“ oder „Meine persönlichen Kontakte“ wählen. Kontakte können nur in diese Ordner aufgenommen werden.</translation>
    </message>
    <message>
        <source>Can only get properties on &quot;Group&quot; folders.</source>
        <translation>Eigenschaften gibt es nur für Ordner vom Typ „Gruppe“.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this contact completely from your Address Book and all groups?</source>
        <translation>Möchten Sie diesen Kontakt wirklich vollständig aus Ihrem Adressbuch und allen Gruppen löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this contact from the selected Group?</source>
        <translation>Möchten Sie diesen Kontakt wirklich aus der gewählten Gruppe entfernen?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this group from your Address Book?</source>
        <translation>Möchten Sie diese Gruppe wirklich aus Ihrem Adressbuch löschen?</translation>
    </message>
    <message>
        <source>Creating the Group...</source>
        <translation>Die Gruppe wird angelegt...</translation>
    </message>
    <message>
        <source>Adding/removing contacts in Group...</source>
        <translation>Kontakte werden der Gruppe hinzugefügt oder aus ihr entfernt...</translation>
    </message>
    <message>
        <source>Deleting contact(s) from Address Book...</source>
        <translation>Kontakt(e) werden aus dem Adressbuch gelöscht...</translation>
    </message>
    <message>
        <source>Removing contact(s) from Group...</source>
        <translation>Kontakt(e) werden aus der Gruppe entfernt...</translation>
    </message>
    <message>
        <source>Deleting the Group...</source>
        <translation>Die Gruppe wird gelöscht...</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>Quillmoor logo</source>
        <translation>Quillmoor-Logo</translation>
    </message>
    <message>
        <source>Sends SMS, MMS, WAP and fax messages through the Quillmoor gateway.
Copyright (C) Quillmoor. All rights reserved.</source>
        <translation>Sendet SMS, MMS, WAP- und Faxnachrichten über das Quillmoor-Gateway.
Copyright (C) Quillmoor. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Quillmoor(TM) : About</source>
        <translation>Quillmoor(TM) : Über</translation>
    </message>
    <message>
        <source>Quillmoor(TM) Messaging Client Version X.XX</source>
        <translation>Quillmoor(TM) Messaging Client Version X.XX</translation>
    </message>
</context>
<context>
    <name>CAccountHistoryDlg</name>
    <message>
        <source>Account history</source>
        <translation>Kontoverlauf</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Aktualisieren</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Betrag</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
</context>
<context>
    <name>CAddressBookDlg</name>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>Search contacts</source>
        <translation>Kontakte suchen</translation>
    </message>
    <message>
        <source>Search by name or number</source>
        <translation>Nach Name oder Nummer suchen</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>&amp;New Contact...</source>
        <translation>&amp;Neuer Kontakt...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>D&amp;etails</source>
        <translation>D&amp;etails</translation>
    </message>
    <message>
        <source>New &amp;Group...</source>
        <translation>Neue &amp;Gruppe...</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importieren...</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Bearbeiten...</translation>
    </message>
</context>
<context>
    <name>CBrevantApp</name>
    <message>
        <source>Loading Contacts from Database...</source>
        <translation>Kontakte werden aus der Datenbank geladen...</translation>
    </message>
    <message>
        <source>Could not connect to the Quillmoor internet to determine the location of the gateway server.<byte value="xd"/>
<byte value="xd"/>
Please make sure you have internet connectivity, your firewall allows gateway connection or try again later.</source>
        <translation>Keine Verbindung zum Quillmoor-Internet, um den Ort des Gateway-Servers zu ermitteln.<byte value="xd"/>
<byte value="xd"/>
Bitte stellen Sie sicher, dass Sie mit dem Internet verbunden sind und Ihre Firewall die Verbindung zum Gateway erlaubt, oder versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>Quillmoor is already running for the data in %1, but it does not answer.<byte value="xd"/>
<byte value="xd"/>
Close it (or end it), then start Quillmoor again.</source>
        <translation>Quillmoor läuft bereits für die Daten in %1, antwortet aber nicht.<byte value="xd"/>
<byte value="xd"/>
Schließen (oder beenden) Sie es und starten Sie Quillmoor dann erneut.</translation>
    </message>
</context>
<context>
    <name>CBrevantDlg</name>
    <message>
        <source>User Name:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Account Balance: </source>
        <translation>Kontostand: </translation>
    </message>
    <message>
        <source>Account Balance</source>
        <translation>Kontostand</translation>
    </message>
    <message>
        <source>(in your account&apos;s base currency)</source>
        <translation>(in der Grundwährung Ihres Kontos)</translation>
    </message>
    <message>
        <source>Quillmoor logo</source>
        <translation>Quillmoor-Logo</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>Receive Messages</source>
        <translation>Nachrichten empfangen</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>Account History</source>
        <translation>Kontoverlauf</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Your account balance is zero.<byte value="xd"/>
Please go to </source>
        <translation>Ihr Kontostand ist null.<byte value="xd"/>
Bitte gehen Sie auf </translation>
    </message>
    <message>
        <source>, sign-in and add credit to your account.<byte value="xd"/>
<byte value="xd"/>
If you wish to trial our services then this may only be done via the website portal. In the web portal click the &apos;Free Trial&apos; button. The Quillmoor Client software requires credit to send messages.</source>
        <translation>, melden Sie sich an und laden Sie Guthaben auf Ihr Konto.<byte value="xd"/>
<byte value="xd"/>
Wenn Sie unsere Dienste testen möchten, geht das nur über das Webportal. Klicken Sie dort auf die Schaltfläche „Free Trial“. Die Quillmoor-Client-Software braucht Guthaben, um Nachrichten zu senden.</translation>
    </message>
    <message>
        <source>Your account balance is less than $2.00.<byte value="xd"/>
Please go to </source>
        <translation>Ihr Kontostand liegt unter 2,00 $.<byte value="xd"/>
Bitte gehen Sie auf </translation>
    </message>
    <message>
        <source> and top up your account balance.</source>
        <translation> und laden Sie Ihr Konto auf.</translation>
    </message>
    <message>
        <source>Quillmoor(TM) : Messaging Client</source>
        <translation>Quillmoor(TM) : Messaging Client</translation>
    </message>
    <message>
        <source>&amp;About Quillmoor Client...</source>
        <translation>Ü&amp;ber den Quillmoor Client...</translation>
    </message>
    <message>
        <source>The message on the %1 tab has not been sent.<byte value="xd"/>
<byte value="xd"/>
Exit and lose it?</source>
        <translation>Die Nachricht auf der Seite %1 wurde nicht gesendet.<byte value="xd"/>
<byte value="xd"/>
Beenden und sie verwerfen?</translation>
    </message>
</context>
<context>
    <name>CBrevantSMSDlg</name>
    <message>
        <source>SMS Messaging</source>
        <translation>SMS-Nachrichten</translation>
    </message>
    <message>
        <source>&amp;Message:</source>
        <translation>&amp;Nachricht:</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>Total SMS:</source>
        <translation>SMS gesamt:</translation>
    </message>
    <message>
        <source>Total SMS</source>
        <translation>SMS gesamt</translation>
    </message>
    <message>
        <source>Characters remaining:</source>
        <translation>Verbleibende Zeichen:</translation>
    </message>
    <message>
        <source>Characters remaining</source>
        <translation>Verbleibende Zeichen</translation>
    </message>
    <message>
        <source>What the message costs</source>
        <translation>Was die Nachricht kostet</translation>
    </message>
    <message>
        <source>Load Template</source>
        <translation>Vorlage laden</translation>
    </message>
    <message>
        <source>Save Template</source>
        <translation>Vorlage speichern</translation>
    </message>
    <message>
        <source>Template help</source>
        <translation>Hilfe zu Vorlagen</translation>
    </message>
    <message>
        <source>Message Encoding:</source>
        <translation>Kodierung der Nachricht:</translation>
    </message>
    <message>
        <source>Standard character set</source>
        <translation>Standardzeichensatz</translation>
    </message>
    <message>
        <source>Unicode (Languages support)</source>
        <translation>Unicode (alle Sprachen)</translation>
    </message>
    <message>
        <source>Select Unicode to send Chinese, Japanese, Korean, Vietnamese, Indian, Arabic and other non English character sets messages.</source>
        <translation>Unicode für Chinesisch, Japanisch, Koreanisch, Vietnamesisch, Indisch, Arabisch und andere nicht englische Schriften.</translation>
    </message>
    <message>
        <source>Message Type:</source>
        <translation>Nachrichtentyp:</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Flash</translation>
    </message>
    <message>
        <source>Select Flash to flash the message on the mobile phone.</source>
        <translation>Wählen Sie Flash, damit die Nachricht sofort auf dem Display des Mobiltelefons erscheint.</translation>
    </message>
</context>
<context>
    <name>CContactDetailsDlg</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>E&amp;mail:</source>
        <translation>E-&amp;Mail:</translation>
    </message>
    <message>
        <source>&amp;Phone:</source>
        <translation>&amp;Telefon:</translation>
    </message>
    <message>
        <source>&amp;Fax:</source>
        <translation>&amp;Fax:</translation>
    </message>
    <message>
        <source>Supports &amp;SMS</source>
        <translation>Unterstützt &amp;SMS</translation>
    </message>
    <message>
        <source>Supports SMS</source>
        <translation>Unterstützt SMS</translation>
    </message>
    <message>
        <source>Supports Me&amp;dia (WAP and/or MMS)</source>
        <translation>Unterstützt Me&amp;dien (WAP und/oder MMS)</translation>
    </message>
    <message>
        <source>Supports Media (WAP and/or MMS)</source>
        <translation>Unterstützt Medien (WAP und/oder MMS)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Extra %1</source>
        <translation>Zusatz %1</translation>
    </message>
    <message>
        <source>Extra &amp;%1:</source>
        <translation>Zusatz &amp;%1:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>CContactListCtrl</name>
    <message>
        <source>New Contact...</source>
        <translation>Neuer Kontakt...</translation>
    </message>
    <message>
        <source>New Group...</source>
        <translation>Neue Gruppe...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Undo last import</source>
        <translation>Letzten Import rückgängig machen</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Bearbeiten...</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importieren...</translation>
    </message>
</context>
<context>
    <name>CFlatButton</name>
    <message>
        <source>Could not open browser and navigate to selected link</source>
        <translation>Der Browser konnte nicht geöffnet werden, um den gewählten Link aufzurufen</translation>
    </message>
</context>
<context>
    <name>CFolderBrowser</name>
    <message>
        <source>Selected folder</source>
        <translation>Gewählter Ordner</translation>
    </message>
</context>
<context>
    <name>CGroupDetailsDlg</name>
    <message>
        <source>Group Name</source>
        <translation>Gruppenname</translation>
    </message>
    <message>
        <source>Group &amp;Name:</source>
        <translation>Gruppen&amp;name:</translation>
    </message>
    <message>
        <source>Group Members</source>
        <translation>Gruppenmitglieder</translation>
    </message>
    <message>
        <source>Group &amp;Members:</source>
        <translation>Gruppen&amp;mitglieder:</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;More Attributes</source>
        <translation>&amp;Weitere Merkmale</translation>
    </message>
    <message>
        <source>&amp;New Contact...</source>
        <translation>&amp;Neuer Kontakt...</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>&amp;Select...</source>
        <translation>A&amp;uswählen...</translation>
    </message>
    <message>
        <source>&amp;Properties...</source>
        <translation>Eigen&amp;schaften...</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>CImportContactsDlg</name>
    <message>
        <source>Import from</source>
        <translation>Importieren aus</translation>
    </message>
    <message>
        <source>Choose the file to import</source>
        <translation>Die zu importierende Datei wählen</translation>
    </message>
    <message>
        <source>&amp;Load the Contacts File</source>
        <translation>Kontaktdatei &amp;laden</translation>
    </message>
    <message>
        <source>Source Details:</source>
        <translation>Angaben zur Quelle:</translation>
    </message>
    <message>
        <source>Import &amp;from:</source>
        <translation>Importieren a&amp;us:</translation>
    </message>
    <message>
        <source>File to im&amp;port:</source>
        <translation>Zu im&amp;portierende Datei:</translation>
    </message>
    <message>
        <source>&amp;Encoding:</source>
        <translation>&amp;Kodierung:</translation>
    </message>
    <message>
        <source>Supports &amp;SMS</source>
        <translation>Unterstützt &amp;SMS</translation>
    </message>
    <message>
        <source>Supports &amp;Media (WAP and/or MMS)</source>
        <translation>Unterstützt &amp;Medien (WAP und/oder MMS)</translation>
    </message>
    <message>
        <source>&amp;Translate local mobile numbers to international code:</source>
        <translation>Lokale Mobilfunknummern in internationale Vorwahl ü&amp;bersetzen:</translation>
    </message>
    <message>
        <source>Country code</source>
        <translation>Ländervorwahl</translation>
    </message>
    <message>
        <source>Import Details:</source>
        <translation>Angaben zum Import:</translation>
    </message>
    <message>
        <source>Column for the &amp;Name:</source>
        <translation>Spalte für den &amp;Namen:</translation>
    </message>
    <message>
        <source>S&amp;urname:</source>
        <translation>Nachnam&amp;e:</translation>
    </message>
    <message>
        <source>Column for the P&amp;hone Number:</source>
        <translation>Spalte für die &amp;Telefonnummer:</translation>
    </message>
    <message>
        <source>Column for the Extra &amp;1:</source>
        <translation>Spalte für Zusatz &amp;1:</translation>
    </message>
    <message>
        <source>&amp;Import the Contacts</source>
        <translation>Kontakte &amp;importieren</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Client I&amp;d.:</source>
        <translation>Kunden-I&amp;D:</translation>
    </message>
    <message>
        <source>Extra &amp;%1:</source>
        <translation>Zusatz &amp;%1:</translation>
    </message>
</context>
<context>
    <name>CImportPreviewDlg</name>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>All rows</source>
        <translation>Alle Zeilen</translation>
    </message>
    <message>
        <source>S&amp;how:</source>
        <translation>An&amp;zeigen:</translation>
    </message>
    <message>
        <source>Rows of the import</source>
        <translation>Zeilen des Imports</translation>
    </message>
    <message>
        <source>Contacts that exist already, where the file has other details:</source>
        <translation>Kontakte, die es schon gibt und für die die Datei andere Angaben hat:</translation>
    </message>
    <message>
        <source>&amp;Skip all</source>
        <translation>Alle &amp;überspringen</translation>
    </message>
    <message>
        <source>&amp;Overwrite all</source>
        <translation>Alle übe&amp;rschreiben</translation>
    </message>
    <message>
        <source>Choose &amp;per row</source>
        <translation>&amp;Für jede Zeile wählen</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>CImportReportDlg</name>
    <message>
        <source>Row</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>&amp;Save Refused Rows...</source>
        <translation>Abgelehnte Zeilen &amp;speichern...</translation>
    </message>
    <message>
        <source>Save Refused Rows</source>
        <translation>Abgelehnte Zeilen speichern</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>CLoadTemplateDlg</name>
    <message>
        <source>Select the Template you wish to Load or  Delete:</source>
        <translation>Wählen Sie die Vorlage, die Sie laden oder löschen möchten:</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Vorlagen</translation>
    </message>
    <message>
        <source>&amp;Load</source>
        <translation>&amp;Laden</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Quillmoor(TM) : Load or Delete Template</source>
        <translation>Quillmoor(TM) : Vorlage laden oder löschen</translation>
    </message>
</context>
<context>
    <name>CLoginDlg</name>
    <message>
        <source>Quillmoor logo</source>
        <translation>Quillmoor-Logo</translation>
    </message>
    <message>
        <source>User Name:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Remember password</source>
        <translation>Passwort merken</translation>
    </message>
    <message>
        <source>Keeps the password in the desktop&apos;s keyring, not in the profile.</source>
        <translation>Bewahrt das Passwort im Schlüsselbund der Arbeitsumgebung auf, nicht im Profil.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>If you don&apos;t have an account with Quillmoor then click the link to sign-up. The sign-up process only takes a minute:</source>
        <translation>Wenn Sie noch kein Konto bei Quillmoor haben, klicken Sie auf den Link, um sich zu registrieren. Die Registrierung dauert nur eine Minute:</translation>
    </message>
    <message>
        <source>Lost your password? Click the link to get your password details:</source>
        <translation>Passwort vergessen? Klicken Sie auf den Link, um Ihre Zugangsdaten zu erhalten:</translation>
    </message>
    <message>
        <source>The password could not be kept in the keyring: %1</source>
        <translation>Das Passwort konnte nicht im Schlüsselbund aufbewahrt werden: %1</translation>
    </message>
    <message>
        <source>Quillmoor(TM) : Login</source>
        <translation>Quillmoor(TM) : Anmeldung</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Anmelden</translation>
    </message>
</context>
<context>
    <name>CMediaSendDlg</name>
    <message>
        <source>MMS Messaging</source>
        <translation>MMS-Nachrichten</translation>
    </message>
    <message>
        <source>WAP Messaging</source>
        <translation>WAP-Nachrichten</translation>
    </message>
    <message>
        <source>Fax Messaging</source>
        <translation>Faxnachrichten</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Source File:</source>
        <translation>Quelldatei:</translation>
    </message>
    <message>
        <source>Sender Note:</source>
        <translation>Absendernotiz:</translation>
    </message>
    <message>
        <source>Characters remaining</source>
        <translation>Verbleibende Zeichen</translation>
    </message>
    <message>
        <source>Fax File:</source>
        <translation>Faxdatei:</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
</context>
<context>
    <name>CNewsDlg</name>
    <message>
        <source>News</source>
        <translation>Neuigkeiten</translation>
    </message>
    <message>
        <source>Quillmoor(TM) : News</source>
        <translation>Quillmoor(TM) : Neuigkeiten</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>CNotificationDlg</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Frage</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>Quillmoor(TM) : Notification</source>
        <translation>Quillmoor(TM) : Mitteilung</translation>
    </message>
</context>
<context>
    <name>CProgressDlg</name>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
</context>
<context>
    <name>CProxyLoginDlg</name>
    <message>
        <source>Proxy User Name:</source>
        <translation>Proxy-Benutzername:</translation>
    </message>
    <message>
        <source>Proxy Password:</source>
        <translation>Proxy-Passwort:</translation>
    </message>
    <message>
        <source>Proxy Host / Address:</source>
        <translation>Proxy-Host / -Adresse:</translation>
    </message>
    <message>
        <source>Proxy Port:</source>
        <translation>Proxy-Port:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Quillmoor(TM) : Proxy Login</source>
        <translation>Quillmoor(TM) : Proxy-Anmeldung</translation>
    </message>
    <message>
        <source>You connect to the internet via the proxy. You must provide the proxy user name and the proxy password (usually your windows login details).</source>
        <translation>Sie sind über einen Proxy mit dem Internet verbunden. Sie müssen den Benutzernamen und das Passwort für den Proxy angeben (meist Ihre Windows-Anmeldedaten).</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Bitte geben Sie eine ganze Zahl ein.</translation>
    </message>
    <message>
        <source>Please enter an integer between 0 and 999999.</source>
        <translation>Bitte geben Sie eine ganze Zahl zwischen 0 und 999999 ein.</translation>
    </message>
</context>
<context>
    <name>CReceiveDlg</name>
    <message>
        <source>Receive messages</source>
        <translation>Nachrichten empfangen</translation>
    </message>
    <message>
        <source>Australian Number:</source>
        <translation>Australische Nummer:</translation>
    </message>
    <message>
        <source>Malaysian Number:</source>
        <translation>Malaysische Nummer:</translation>
    </message>
    <message>
        <source>China Number:</source>
        <translation>Chinesische Nummer:</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>Benutzername</translation>
    </message>
</context>
<context>
    <name>CSaveTemplateDlg</name>
    <message>
        <source>Template &amp;Name:</source>
        <translation>&amp;Name der Vorlage:</translation>
    </message>
    <message>
        <source>Template Name</source>
        <translation>Name der Vorlage</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Quillmoor(TM) : Save Template</source>
        <translation>Quillmoor(TM) : Vorlage speichern</translation>
    </message>
</context>
<context>
    <name>CScheduleDlg</name>
    <message>
        <source>You can schedule your messages to be sent at the given date and time:</source>
        <translation>Sie können Ihre Nachrichten zum angegebenen Datum und zur angegebenen Uhrzeit senden lassen:</translation>
    </message>
    <message>
        <source>&amp;Date:</source>
        <translation>&amp;Datum:</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>&amp;Time:</source>
        <translation>&amp;Uhrzeit:</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Send message on:</source>
        <translation>Nachricht senden am:</translation>
    </message>
    <message>
        <source>Send message on, local time</source>
        <translation>Nachricht senden am, Ortszeit</translation>
    </message>
    <message>
        <source>local time</source>
        <translation>Ortszeit</translation>
    </message>
    <message>
        <source>Send message on, GMT</source>
        <translation>Nachricht senden am, GMT</translation>
    </message>
    <message>
        <source>GMT</source>
        <translation>GMT</translation>
    </message>
    <message>
        <source>&amp;Select Date/Time</source>
        <translation>Datum/Uhrzeit &amp;wählen</translation>
    </message>
    <message>
        <source>Select Date/Time</source>
        <translation>Datum/Uhrzeit wählen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Quillmoor(TM) : Schedule Messages</source>
        <translation>Quillmoor(TM) : Nachrichten zeitversetzt senden</translation>
    </message>
    <message>
        <source>Today&apos;s Date/Time</source>
        <translation>Heutiges Datum/Uhrzeit</translation>
    </message>
</context>
<context>
    <name>CSelectByExtraDlg</name>
    <message>
        <source>&amp;Select</source>
        <translation>Aus&amp;wählen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Extra %1</source>
        <translation>Zusatz %1</translation>
    </message>
    <message>
        <source>Extra &amp;%1:</source>
        <translation>Zusatz &amp;%1:</translation>
    </message>
</context>
<context>
    <name>CSelectContactsDlg</name>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>&amp;Groups:</source>
        <translation>&amp;Gruppen:</translation>
    </message>
    <message>
        <source>Search contacts</source>
        <translation>Kontakte suchen</translation>
    </message>
    <message>
        <source>Search by name or number</source>
        <translation>Nach Name oder Nummer suchen</translation>
    </message>
    <message>
        <source>Searc&amp;h:</source>
        <translation>Suc&amp;hen:</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>C&amp;ontacts:</source>
        <translation>K&amp;ontakte:</translation>
    </message>
    <message>
        <source>&amp;Select</source>
        <translation>Aus&amp;wählen</translation>
    </message>
    <message>
        <source>&amp;Clear All Selection</source>
        <translation>Auswahl ganz aufhe&amp;ben</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>CSenderIdDlg</name>
    <message>
        <source>  You can change your Sender Id for:<byte value="xd"/>    SMS<byte value="xd"/>
    MMS (Direct MMS)<byte value="xd"/>
    Faxing<byte value="xd"/>
<byte value="xd"/>
  Simply log into your account online and select &quot;Manage<byte value="xd"/>
  Account&quot; &gt; &quot;Account Settings&quot; from the menus. Set your<byte value="xd"/>
  preferred settings for your Sender ID.</source>
        <translation>  Sie können Ihre Absenderkennung ändern für:<byte value="xd"/>    SMS<byte value="xd"/>
    MMS (Direkt-MMS)<byte value="xd"/>
    Fax<byte value="xd"/>
<byte value="xd"/>
  Melden Sie sich einfach online bei Ihrem Konto an und wählen Sie<byte value="xd"/>
  im Menü „Manage Account“ &gt; „Account Settings“. Legen Sie dort<byte value="xd"/>
  die gewünschten Einstellungen für Ihre Absenderkennung fest.</translation>
    </message>
    <message>
        <source>If your account has been enabled to set any Sender Id then simply just set your mobile Sender Id below. </source>
        <translation>Wenn Ihr Konto für beliebige Absenderkennungen freigeschaltet ist, geben Sie Ihre mobile Absenderkennung einfach unten ein. </translation>
    </message>
    <message>
        <source>Account login page</source>
        <translation>Anmeldeseite des Kontos</translation>
    </message>
    <message>
        <source>Any Mobile Sender ID:</source>
        <translation>Beliebige mobile Absenderkennung:</translation>
    </message>
    <message>
        <source>Any Mobile Sender ID</source>
        <translation>Beliebige mobile Absenderkennung</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Quillmoor(TM) : Sender Id</source>
        <translation>Quillmoor(TM) : Absenderkennung</translation>
    </message>
</context>
<context>
    <name>CSettingsDlg</name>
    <message>
        <source>Email Messaging:</source>
        <translation>E-Mail-Nachrichten:</translation>
    </message>
    <message>
        <source>Enable Email Messaging:</source>
        <translation>E-Mail-Nachrichten einschalten:</translation>
    </message>
    <message>
        <source>Identity Code:</source>
        <translation>Kennungscode:</translation>
    </message>
    <message>
        <source>Split long SMS into several SMS</source>
        <translation>Lange SMS auf mehrere SMS aufteilen</translation>
    </message>
    <message>
        <source>Stop emails at blank double lines</source>
        <translation>E-Mails bei zwei Leerzeilen beenden</translation>
    </message>
    <message>
        <source>Stop emails at ##END## keyword</source>
        <translation>E-Mails beim Schlüsselwort ##END## beenden</translation>
    </message>
    <message>
        <source>Filter based on email addresses:</source>
        <translation>Nach E-Mail-Adressen filtern:</translation>
    </message>
    <message>
        <source>Email address %1:</source>
        <translation>E-Mail-Adresse %1:</translation>
    </message>
    <message>
        <source>&amp;Save Changes</source>
        <translation>Änderungen &amp;speichern</translation>
    </message>
    <message>
        <source>Change Password:</source>
        <translation>Passwort ändern:</translation>
    </message>
    <message>
        <source>Old password:</source>
        <translation>Altes Passwort:</translation>
    </message>
    <message>
        <source>New Password:</source>
        <translation>Neues Passwort:</translation>
    </message>
    <message>
        <source>Retype New Password:</source>
        <translation>Passwort wiederholen:</translation>
    </message>
    <message>
        <source>Change &amp;Password</source>
        <translation>&amp;Passwort ändern</translation>
    </message>
    <message>
        <source>Storage Folders (Use Network Location to share between Users):</source>
        <translation>Speicherordner (ein Netzwerkordner teilt sie zwischen Benutzern):</translation>
    </message>
    <message>
        <source>Contacts Folder: </source>
        <translation>Ordner der Kontakte: </translation>
    </message>
    <message>
        <source>Templates Folder:</source>
        <translation>Ordner der Vorlagen:</translation>
    </message>
    <message>
        <source>Choose </source>
        <translation>Wählen: </translation>
    </message>
</context>
<context>
    <name>CStatusDlg</name>
    <message>
        <source>Message Type</source>
        <translation>Nachrichtentyp</translation>
    </message>
    <message>
        <source>Sent messages</source>
        <translation>Gesendete Nachrichten</translation>
    </message>
</context>
<context>
    <name>CUpgradeDlg</name>
    <message>
        <source>&amp;Download</source>
        <translation>&amp;Herunterladen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Quillmoor(TM) : Product UPGRADE</source>
        <translation>Quillmoor(TM) : Produkt-UPGRADE</translation>
    </message>
    <message>
        <source>A new version %1 is now available!</source>
        <translation>Eine neue Version %1 ist jetzt verfügbar!</translation>
    </message>
</context>
<context>
    <name>ContactChecks</name>
    <message>
        <source>Group Name</source>
        <translation>Gruppenname</translation>
    </message>
</context>
<context>
    <name>ContactListModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>Medien</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
</context>
<context>
    <name>ContactUpdate</name>
    <message>
        <source>The contact &quot;</source>
        <translation>Der Kontakt „</translation>
    </message>
    <message>
        <source>&quot; will over write the following:<byte value="xd"/>
</source>
        <translation>“ überschreibt Folgendes:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
Do you wish to over write the contact details?</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
Möchten Sie die Angaben des Kontakts überschreiben?</translation>
    </message>
</context>
<context>
    <name>Credentials</name>
    <message>
        <source>The character &quot;%1&quot; in the user name cannot be sent to the gateway: only Western European characters (ISO 8859-15) can. Nothing was sent.</source>
        <translation>Das Zeichen „%1“ im Benutzernamen kann nicht an das Gateway gesendet werden: Das geht nur mit westeuropäischen Zeichen (ISO 8859-15). Nichts wurde gesendet.</translation>
    </message>
    <message>
        <source>The password holds a character that cannot be sent to the gateway: only Western European characters (ISO 8859-15) can. Nothing was sent.</source>
        <translation>Das Passwort enthält ein Zeichen, das nicht an das Gateway gesendet werden kann: Das geht nur mit westeuropäischen Zeichen (ISO 8859-15). Nichts wurde gesendet.</translation>
    </message>
    <message>
        <source>The character &quot;%1&quot; in the proxy user name cannot be sent to the proxy: only Western European characters (ISO 8859-15) can. Nothing was sent.</source>
        <translation>Das Zeichen „%1“ im Proxy-Benutzernamen kann nicht an den Proxy gesendet werden: Das geht nur mit westeuropäischen Zeichen (ISO 8859-15). Nichts wurde gesendet.</translation>
    </message>
    <message>
        <source>The proxy password holds a character that cannot be sent to the proxy: only Western European characters (ISO 8859-15) can. Nothing was sent.</source>
        <translation>Das Proxy-Passwort enthält ein Zeichen, das nicht an den Proxy gesendet werden kann: Das geht nur mit westeuropäischen Zeichen (ISO 8859-15). Nichts wurde gesendet.</translation>
    </message>
</context>
<context>
    <name>DialogUtil</name>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Connecting animation</source>
        <translation>Verbindungsanimation</translation>
    </message>
</context>
<context>
    <name>DisplayCheck</name>
    <message>
        <source>quillmoor: no display to open (DISPLAY is not set); start it on a desktop, or under xvfb-run.</source>
        <translation>quillmoor: kein Bildschirm zum Öffnen (DISPLAY ist nicht gesetzt); starten Sie es in einer Arbeitsumgebung oder unter xvfb-run.</translation>
    </message>
    <message>
        <source>quillmoor: cannot open the display &quot;%1&quot;; start it on a desktop, or under xvfb-run.</source>
        <translation>quillmoor: der Bildschirm „%1“ kann nicht geöffnet werden; starten Sie es in einer Arbeitsumgebung oder unter xvfb-run.</translation>
    </message>
</context>
<context>
    <name>FileChooser</name>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>FolderCheck</name>
    <message>
        <source>The backup folder %1 cannot be made.</source>
        <translation>Der Sicherungsordner %1 kann nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>GatewayText</name>
    <message>
        <source>Could not connect to the Quillmoor gateway server.<byte value="xd"/>
<byte value="xd"/>
Please make sure you have internet connectivity, your firewall allows gateway connection or try again later.</source>
        <translation>Keine Verbindung zum Quillmoor-Gateway-Server.<byte value="xd"/>
<byte value="xd"/>
Bitte stellen Sie sicher, dass Sie mit dem Internet verbunden sind und Ihre Firewall die Verbindung zum Gateway erlaubt, oder versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>Invalid Username or Password. Passwords are case sensitive</source>
        <translation>Ungültiger Benutzername oder ungültiges Passwort. Beim Passwort zählt die Groß- und Kleinschreibung</translation>
    </message>
    <message>
        <source>An error occured while logging on. Error code: %1</source>
        <translation>Bei der Anmeldung ist ein Fehler aufgetreten. Fehlercode: %1</translation>
    </message>
</context>
<context>
    <name>ImportEntry</name>
    <message>
        <source>a CSV file</source>
        <translation>eine CSV-Datei</translation>
    </message>
    <message>
        <source>an Excel file</source>
        <translation>eine Excel-Datei</translation>
    </message>
</context>
<context>
    <name>ImportPreviewModel</name>
    <message>
        <source>Row</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Überschreiben</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
</context>
<context>
    <name>ImportText</name>
    <message>
        <source>Desired row is greater than total number of rows in spreadsheet
</source>
        <translation>Die gewünschte Zeile liegt hinter der letzten Zeile der Tabelle
</translation>
    </message>
    <message>
        <source>The sheet &quot;%1&quot; was not found in the workbook.</source>
        <translation>Das Blatt „%1“ wurde in der Arbeitsmappe nicht gefunden.</translation>
    </message>
    <message>
        <source>The file is too large to import.</source>
        <translation>Die Datei ist zu groß für den Import.</translation>
    </message>
    <message>
        <source>The file is not a regular file and cannot be imported.</source>
        <translation>Die Datei ist keine gewöhnliche Datei und kann nicht importiert werden.</translation>
    </message>
    <message>
        <source>The sheet is too large to import.</source>
        <translation>Das Blatt ist zu groß für den Import.</translation>
    </message>
    <message>
        <source>The file is not a valid zip archive: it is damaged or not a workbook.</source>
        <translation>Die Datei ist kein gültiges ZIP-Archiv: Sie ist beschädigt oder keine Arbeitsmappe.</translation>
    </message>
    <message>
        <source>The file is damaged or not a workbook.</source>
        <translation>Die Datei ist beschädigt oder keine Arbeitsmappe.</translation>
    </message>
    <message>
        <source>The spreadsheet reader %1 could not be started: %2</source>
        <translation>Das Tabellen-Leseprogramm %1 konnte nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>Separators to use:</source>
        <translation>Zu verwendende Trennzeichen:</translation>
    </message>
    <message>
        <source>Sheet name to use:</source>
        <translation>Zu verwendendes Blatt:</translation>
    </message>
    <message>
        <source>You must specify the name of the spreadsheet tab to import from</source>
        <translation>Sie müssen den Namen des Tabellenblatts angeben, aus dem importiert wird</translation>
    </message>
    <message>
        <source>No column headings was found on the row 1 of given spreadsheet on the given tab</source>
        <translation>In Zeile 1 des angegebenen Tabellenblatts wurden keine Spaltenüberschriften gefunden</translation>
    </message>
    <message>
        <source>No column headings was found on the first line the file using the current separator list</source>
        <translation>In der ersten Zeile der Datei wurden mit den aktuellen Trennzeichen keine Spaltenüberschriften gefunden</translation>
    </message>
    <message>
        <source>Quillmoor(TM) : Import Contacts</source>
        <translation>Quillmoor(TM) : Kontakte importieren</translation>
    </message>
    <message>
        <source>Select a contact file to import</source>
        <translation>Eine Kontaktdatei zum Importieren wählen</translation>
    </message>
    <message>
        <source>Contact Files (*)</source>
        <translation>Kontaktdateien (*)</translation>
    </message>
    <message>
        <source>.: Your file must contain column headings. Without it - the file can not be imported. </source>
        <translation>.: Ihre Datei muss Spaltenüberschriften enthalten. Ohne sie kann die Datei nicht importiert werden. </translation>
    </message>
    <message>
        <source>.: Phone numbers must be in an international phone number format. We have provided some tutorials on how to convert local numbers to international format online. Follow the link below:</source>
        <translation>.: Telefonnummern müssen im internationalen Format vorliegen. Online finden Sie Anleitungen, wie Sie lokale Nummern ins internationale Format umwandeln. Folgen Sie dem Link unten:</translation>
    </message>
    <message>
        <source>.: Extra is a way for you to store custom information  to be associated with your contact. For example Extra 1 can map to State/Province/Area, Extra 2 can map to the Employer name etc. These fields then can be used to &quot;select/filter&quot; your contacts.</source>
        <translation>.: In den Zusatzfeldern speichern Sie eigene Angaben zu Ihrem Kontakt. Zum Beispiel kann Zusatz 1 das Bundesland, die Provinz oder die Region sein, Zusatz 2 der Arbeitgeber usw. Nach diesen Feldern können Sie Ihre Kontakte dann „auswählen/filtern“.</translation>
    </message>
    <message>
        <source>You must select a &quot;Group&quot; or &quot;My Personal Contacts&quot; Folder. Contacts can only be imported into these Folders.</source>
        <translation>Sie müssen einen Ordner „Gruppe“ oder „Meine persönlichen Kontakte“ wählen. Kontakte können nur in diese Ordner importiert werden.</translation>
    </message>
    <message>
        <source>You have already have some contacts in this group. It is advised to import Contacts into a new group just in case you wish to delete all your imported Contacts. Do you wish to create a new group?</source>
        <translation>In dieser Gruppe gibt es bereits Kontakte. Es empfiehlt sich, Kontakte in eine neue Gruppe zu importieren, falls Sie alle importierten Kontakte wieder löschen möchten. Möchten Sie eine neue Gruppe anlegen?</translation>
    </message>
    <message>
        <source>Importing contacts. Please wait...</source>
        <translation>Kontakte werden importiert. Bitte warten...</translation>
    </message>
    <message>
        <source>Importing contacts (%1 / %2). Please wait...</source>
        <translation>Kontakte werden importiert (%1 / %2). Bitte warten...</translation>
    </message>
    <message>
        <source>Import finished</source>
        <translation>Import abgeschlossen</translation>
    </message>
    <message>
        <source>%2 contacts imported into &quot;%1&quot; (%3 new, %4 updated); %5 rows refused.</source>
        <translation>%2 Kontakte in „%1“ importiert (%3 neu, %4 aktualisiert); %5 Zeilen abgelehnt.</translation>
    </message>
    <message>
        <source>Import stopped</source>
        <translation>Import abgebrochen</translation>
    </message>
    <message>
        <source>You have cancelled the importing proces</source>
        <translation>Sie haben den Import abgebrochen</translation>
    </message>
    <message>
        <source>No group named &quot;%1&quot;.</source>
        <translation>Es gibt keine Gruppe namens „%1“.</translation>
    </message>
    <message>
        <source>Nothing was imported: the record needed to undo the import could not be written (%1).</source>
        <translation>Nichts wurde importiert: Die Aufzeichnung, mit der sich der Import rückgängig machen lässt, konnte nicht geschrieben werden (%1).</translation>
    </message>
    <message>
        <source>There is no import to undo.</source>
        <translation>Es gibt keinen Import, der rückgängig gemacht werden kann.</translation>
    </message>
    <message>
        <source>The record of the last import is damaged; it cannot be undone.</source>
        <translation>Die Aufzeichnung des letzten Imports ist beschädigt; er kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>The last import did not finish, so it cannot be undone.</source>
        <translation>Der letzte Import wurde nicht abgeschlossen und kann daher nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>The contacts have changed since the last import, so it cannot be undone.</source>
        <translation>Die Kontakte wurden seit dem letzten Import geändert, daher kann er nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>the address book is in use by another program</source>
        <translation>das Adressbuch wird von einem anderen Programm benutzt</translation>
    </message>
    <message>
        <source>The last import could not be undone: %1</source>
        <translation>Der letzte Import konnte nicht rückgängig gemacht werden: %1</translation>
    </message>
    <message>
        <source>Quillmoor(TM) : Import Preview</source>
        <translation>Quillmoor(TM) : Importvorschau</translation>
    </message>
    <message>
        <source>This is what the import will do to the group &quot;%1&quot;. Nothing is written until you choose Import.</source>
        <translation>So verändert der Import die Gruppe „%1“. Geschrieben wird erst, wenn Sie Importieren wählen.</translation>
    </message>
    <message>
        <source>%1 rows: %2 new, %3 to update, %4 to skip (%5 unchanged, %6 duplicates), %7 refused.</source>
        <translation>%1 Zeilen: %2 neu, %3 zu aktualisieren, %4 zu überspringen (%5 unverändert, %6 doppelt), %7 abgelehnt.</translation>
    </message>
    <message>
        <source>Row %1 has the same name; this row is left out.</source>
        <translation>Zeile %1 hat denselben Namen; diese Zeile wird ausgelassen.</translation>
    </message>
    <message>
        <source>The contact already has these details.</source>
        <translation>Der Kontakt hat diese Angaben bereits.</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Überschreiben</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Quillmoor(TM) : Import Report</source>
        <translation>Quillmoor(TM) : Importbericht</translation>
    </message>
    <message>
        <source>The import into the group &quot;%1&quot; has finished.</source>
        <translation>Der Import in die Gruppe „%1“ ist abgeschlossen.</translation>
    </message>
    <message>
        <source>Added: %1
Updated: %2
Skipped: %3
Refused: %4</source>
        <translation>Hinzugefügt: %1
Aktualisiert: %2
Übersprungen: %3
Abgelehnt: %4</translation>
    </message>
    <message>
        <source>No row was refused.</source>
        <translation>Keine Zeile wurde abgelehnt.</translation>
    </message>
    <message>
        <source>Refused rows:</source>
        <translation>Abgelehnte Zeilen:</translation>
    </message>
    <message>
        <source>Save the refused rows</source>
        <translation>Die abgelehnten Zeilen speichern</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>The refused rows could not be saved: %1</source>
        <translation>Die abgelehnten Zeilen konnten nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Undo the last import? The contacts it added are removed and the contacts it changed get their old details back.</source>
        <translation>Den letzten Import rückgängig machen? Die hinzugefügten Kontakte werden entfernt, und die geänderten Kontakte erhalten ihre alten Angaben zurück.</translation>
    </message>
    <message>
        <source>The last import was undone: %1 contacts removed, %2 restored.</source>
        <translation>Der letzte Import wurde rückgängig gemacht: %1 Kontakte entfernt, %2 wiederhergestellt.</translation>
    </message>
    <message>
        <source>Phone Number</source>
        <translation>Telefonnummer</translation>
    </message>
    <message>
        <source>SMS Supported</source>
        <translation>SMS möglich</translation>
    </message>
    <message>
        <source>MMS Supported</source>
        <translation>MMS möglich</translation>
    </message>
</context>
<context>
    <name>Locator</name>
    <message>
        <source>The web site asked for proxy credentials, but the connection does not go through a proxy and no proxy host was given. The proxy user name and password were not sent.</source>
        <translation>Die Website hat nach Zugangsdaten für einen Proxy gefragt, aber die Verbindung läuft über keinen Proxy und es wurde kein Proxy-Host angegeben. Proxy-Benutzername und -Passwort wurden nicht gesendet.</translation>
    </message>
</context>
<context>
    <name>MediaSend</name>
    <message>
        <source>description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>sender note</source>
        <translation>Absendernotiz</translation>
    </message>
</context>
<context>
    <name>MessagingText</name>
    <message>
        <source>Send Message Now</source>
        <translation>Nachricht jetzt senden</translation>
    </message>
    <message>
        <source>Unicode text is too long for message, we can not send this!</source>
        <translation>Der Unicode-Text ist zu lang für eine Nachricht, wir können ihn nicht senden!</translation>
    </message>
    <message>
        <source>You have entered too much text for messaging. Clearing text to send</source>
        <translation>Sie haben zu viel Text für eine Nachricht eingegeben. Der zu sendende Text wird geleert</translation>
    </message>
    <message>
        <source>The character %1 cannot be sent in the standard character set. Select Unicode (Languages support) to send it, or remove it from the message.</source>
        <translation>Das Zeichen %1 kann im Standardzeichensatz nicht gesendet werden. Wählen Sie Unicode (alle Sprachen), um es zu senden, oder entfernen Sie es aus der Nachricht.</translation>
    </message>
    <message>
        <source>%1 counts as two characters in the standard character set.</source>
        <translation>%1 zählt im Standardzeichensatz als zwei Zeichen.</translation>
    </message>
    <message>
        <source>%1 is not in the standard character set: it cannot be sent unless you switch to Unicode, or replace it with %2</source>
        <translation>%1 gehört nicht zum Standardzeichensatz: Es kann nur mit Unicode gesendet werden, oder ersetzen Sie es durch %2</translation>
    </message>
    <message>
        <source>%1 is not in the standard character set: it cannot be sent unless you switch to Unicode, or remove it</source>
        <translation>%1 gehört nicht zum Standardzeichensatz: Es kann nur mit Unicode gesendet werden, oder entfernen Sie es</translation>
    </message>
    <message>
        <source>%1 is not in the standard character set: it cannot be sent unless you switch to Unicode</source>
        <translation>%1 gehört nicht zum Standardzeichensatz: Es kann nur mit Unicode gesendet werden</translation>
    </message>
    <message>
        <source>a plain space</source>
        <translation>ein einfaches Leerzeichen</translation>
    </message>
    <message>
        <source>message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>messages</source>
        <translation>Nachrichten</translation>
    </message>
    <message>
        <source>%1 %2 per recipient</source>
        <translation>%1 %2 pro Empfänger</translation>
    </message>
    <message>
        <source>%1 %2 per recipient × 1 recipient = %3 %4</source>
        <translation>%1 %2 pro Empfänger × 1 Empfänger = %3 %4</translation>
    </message>
    <message>
        <source>%1 %2 per recipient × %3 recipients = %4 %5</source>
        <translation>%1 %2 pro Empfänger × %3 Empfänger = %4 %5</translation>
    </message>
    <message>
        <source>Needs Unicode: %1</source>
        <translation>Braucht Unicode: %1</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>Use plain characters</source>
        <translation>Einfache Zeichen verwenden</translation>
    </message>
    <message>
        <source>The message holds no typographic or special characters that have a plain equivalent.</source>
        <translation>Die Nachricht enthält keine typografischen oder Sonderzeichen, für die es ein einfaches Gegenstück gibt.</translation>
    </message>
    <message>
        <source>Use plain characters? These characters will be replaced:</source>
        <translation>Einfache Zeichen verwenden? Diese Zeichen werden ersetzt:</translation>
    </message>
    <message>
        <source>%1  →  %2   (%3×)</source>
        <translation>%1  →  %2   (%3×)</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>nichts</translation>
    </message>
    <message>
        <source>Ctrl+Z takes the change back.</source>
        <translation>Strg+Z nimmt die Änderung zurück.</translation>
    </message>
    <message>
        <source>With plain characters the message would be longer than it may be, so nothing was replaced. Shorten the message first.</source>
        <translation>Mit einfachen Zeichen wäre die Nachricht länger als erlaubt, daher wurde nichts ersetzt. Kürzen Sie zuerst die Nachricht.</translation>
    </message>
    <message>
        <source>This send takes %1, more than the %2 set on the Settings tab.<byte value="xd"/>
<byte value="xd"/>
Send it?</source>
        <translation>Dieser Versand braucht %1, mehr als die %2, die auf der Seite Einstellungen festgelegt sind.<byte value="xd"/>
<byte value="xd"/>
Trotzdem senden?</translation>
    </message>
    <message>
        <source>Invalid Phone Number. Ensure that the phone number is in an International format.</source>
        <translation>Ungültige Telefonnummer. Die Telefonnummer muss im internationalen Format angegeben werden.</translation>
    </message>
    <message>
        <source>The following Contacts had bad phone numbers and were removed:</source>
        <translation>Die folgenden Kontakte hatten ungültige Telefonnummern und wurden entfernt:</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected contacts?</source>
        <translation>Möchten Sie die gewählten Kontakte wirklich löschen?</translation>
    </message>
    <message>
        <source>Can&apos;t delete the selected contacts as you have not selected one or more contacts</source>
        <translation>Die gewählten Kontakte können nicht gelöscht werden, da Sie keinen Kontakt gewählt haben</translation>
    </message>
    <message>
        <source>The contacts list is blank. Select contacts to send message to.</source>
        <translation>Die Liste der Kontakte ist leer. Wählen Sie die Kontakte, an die die Nachricht gehen soll.</translation>
    </message>
    <message>
        <source>Contacts: (You can remove contacts from the list by highlighting and pressing the &lt;DEL&gt; key)</source>
        <translation>Kontakte: (Sie können Kontakte aus der Liste entfernen, indem Sie sie markieren und die Taste &lt;ENTF&gt; drücken)</translation>
    </message>
    <message>
        <source>No SMS message has been provided. Enter a SMS message.</source>
        <translation>Es wurde keine SMS-Nachricht eingegeben. Geben Sie eine SMS-Nachricht ein.</translation>
    </message>
    <message>
        <source>Your account balance is zero.<byte value="xd"/>
Please go to </source>
        <translation>Ihr Kontostand ist null.<byte value="xd"/>
Bitte gehen Sie auf </translation>
    </message>
    <message>
        <source>, sign-in and add credit to your account.<byte value="xd"/>
<byte value="xd"/>
If you wish to trial our services then this may only be done via the website portal. In the web portal click the &apos;Free Trial&apos; button. The Quillmoor Client software requires credit to send messages.</source>
        <translation>, melden Sie sich an und laden Sie Guthaben auf Ihr Konto.<byte value="xd"/>
<byte value="xd"/>
Wenn Sie unsere Dienste testen möchten, geht das nur über das Webportal. Klicken Sie dort auf die Schaltfläche „Free Trial“. Die Quillmoor-Client-Software braucht Guthaben, um Nachrichten zu senden.</translation>
    </message>
    <message>
        <source>Error setting schedule date. Perhaps you have scheduled the message too far into the future? Error: %1</source>
        <translation>Fehler beim Festlegen des Sendezeitpunkts. Liegt der geplante Zeitpunkt vielleicht zu weit in der Zukunft? Fehler: %1</translation>
    </message>
    <message>
        <source>Error setting your Sender Id. Are you sure you have set a valid Sender Id and your account is enabled to set Any Sender ID? Error: %1</source>
        <translation>Fehler beim Festlegen Ihrer Absenderkennung. Ist die Absenderkennung gültig und Ihr Konto für beliebige Absenderkennungen freigeschaltet? Fehler: %1</translation>
    </message>
    <message>
        <source>Your Session has expired. Please log back in</source>
        <translation>Ihre Sitzung ist abgelaufen. Bitte melden Sie sich erneut an</translation>
    </message>
    <message>
        <source>An error occured while sending your message.<byte value="xd"/>
Error code: %1</source>
        <translation>Beim Senden Ihrer Nachricht ist ein Fehler aufgetreten.<byte value="xd"/>
Fehlercode: %1</translation>
    </message>
    <message>
        <source>Warning - The server was unable to send your message to the following numbers</source>
        <translation>Warnung – Der Server konnte Ihre Nachricht nicht an die folgenden Nummern senden</translation>
    </message>
    <message>
        <source>SMS message successfully delivered to the server.</source>
        <translation>Die SMS-Nachricht wurde erfolgreich an den Server übergeben.</translation>
    </message>
    <message>
        <source>No MMS media file has been selected. Select a MMS media file.</source>
        <translation>Es wurde keine MMS-Mediendatei gewählt. Wählen Sie eine MMS-Mediendatei.</translation>
    </message>
    <message>
        <source>No WAP media file has been selected. Select a WAP media file.</source>
        <translation>Es wurde keine WAP-Mediendatei gewählt. Wählen Sie eine WAP-Mediendatei.</translation>
    </message>
    <message>
        <source>No fax file has been selected. Select a fax file.</source>
        <translation>Es wurde keine Faxdatei gewählt. Wählen Sie eine Faxdatei.</translation>
    </message>
    <message>
        <source>Description must be 10Kb or less</source>
        <translation>Die Beschreibung darf höchstens 10 KB groß sein</translation>
    </message>
    <message>
        <source>Error media files must be 50Kb or less</source>
        <translation>Fehler: Mediendateien dürfen höchstens 50 KB groß sein</translation>
    </message>
    <message>
        <source>WAP files must be 50Kb or less</source>
        <translation>WAP-Dateien dürfen höchstens 50 KB groß sein</translation>
    </message>
    <message>
        <source>Fax files must be 2MB or less</source>
        <translation>Faxdateien dürfen höchstens 2 MB groß sein</translation>
    </message>
    <message>
        <source>Error sending media file. Insufficient memory</source>
        <translation>Fehler beim Senden der Mediendatei. Nicht genug Speicher</translation>
    </message>
    <message>
        <source>Error sending WAP file. Insufficient memory</source>
        <translation>Fehler beim Senden der WAP-Datei. Nicht genug Speicher</translation>
    </message>
    <message>
        <source>Error sending fax file. Insufficient memory</source>
        <translation>Fehler beim Senden der Faxdatei. Nicht genug Speicher</translation>
    </message>
    <message>
        <source>Error opening media file :%1</source>
        <translation>Fehler beim Öffnen der Mediendatei: %1</translation>
    </message>
    <message>
        <source>Error opening WAP file :%1</source>
        <translation>Fehler beim Öffnen der WAP-Datei: %1</translation>
    </message>
    <message>
        <source>Error opening Fax file:%1</source>
        <translation>Fehler beim Öffnen der Faxdatei: %1</translation>
    </message>
    <message>
        <source>Error sending fax file.</source>
        <translation>Fehler beim Senden der Faxdatei.</translation>
    </message>
    <message>
        <source>An error occured while sending the media file. Error code: %1</source>
        <translation>Beim Senden der Mediendatei ist ein Fehler aufgetreten. Fehlercode: %1</translation>
    </message>
    <message>
        <source>An error occured while sending the WAP file. Error code: %1</source>
        <translation>Beim Senden der WAP-Datei ist ein Fehler aufgetreten. Fehlercode: %1</translation>
    </message>
    <message>
        <source>An error occured while sending the fax file. Error code: %1</source>
        <translation>Beim Senden der Faxdatei ist ein Fehler aufgetreten. Fehlercode: %1</translation>
    </message>
    <message>
        <source>Warning - The server was unable to send your media file to the following numbers</source>
        <translation>Warnung – Der Server konnte Ihre Mediendatei nicht an die folgenden Nummern senden</translation>
    </message>
    <message>
        <source>Warning - The server was unable to send your WAP file to the following numbers</source>
        <translation>Warnung – Der Server konnte Ihre WAP-Datei nicht an die folgenden Nummern senden</translation>
    </message>
    <message>
        <source>Warning - The server was unable to send your fax file to the following numbers</source>
        <translation>Warnung – Der Server konnte Ihre Faxdatei nicht an die folgenden Nummern senden</translation>
    </message>
    <message>
        <source>Media message successfully delivered to the server.</source>
        <translation>Die Mediennachricht wurde erfolgreich an den Server übergeben.</translation>
    </message>
    <message>
        <source>WAP message successfully delivered to the server.</source>
        <translation>Die WAP-Nachricht wurde erfolgreich an den Server übergeben.</translation>
    </message>
    <message>
        <source>Fax message successfully delivered to the server.</source>
        <translation>Die Faxnachricht wurde erfolgreich an den Server übergeben.</translation>
    </message>
    <message>
        <source>The character %1 cannot be sent. Remove it from the %2 and send again.</source>
        <translation>Das Zeichen %1 kann nicht gesendet werden. Entfernen Sie es aus dem Feld „%2“ und senden Sie erneut.</translation>
    </message>
    <message>
        <source>The file name &quot;%1&quot; holds characters that cannot be sent. Rename the file and choose it again.</source>
        <translation>Der Dateiname „%1“ enthält Zeichen, die nicht gesendet werden können. Benennen Sie die Datei um und wählen Sie sie erneut.</translation>
    </message>
    <message>
        <source>You can save templates for frequently used messages. <byte value="xd"/>
<byte value="xd"/>
Templates can store contacts as well. Be sure to leave contacts empty if you do not wish to save your contacts.<byte value="xd"/>
</source>
        <translation>Sie können Vorlagen für häufig benutzte Nachrichten speichern. <byte value="xd"/>
<byte value="xd"/>
Vorlagen können auch Kontakte enthalten. Lassen Sie die Kontakte leer, wenn Sie Ihre Kontakte nicht mitspeichern möchten.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Could not save your template!!</source>
        <translation>Ihre Vorlage konnte nicht gespeichert werden!!</translation>
    </message>
    <message>
        <source>Your template was saved.</source>
        <translation>Ihre Vorlage wurde gespeichert.</translation>
    </message>
    <message>
        <source>Please select a Template to load</source>
        <translation>Bitte wählen Sie eine Vorlage zum Laden</translation>
    </message>
    <message>
        <source>Please select a Template to delete</source>
        <translation>Bitte wählen Sie eine Vorlage zum Löschen</translation>
    </message>
    <message>
        <source>Are you sure you want to load the Template called: &quot;%1&quot;?</source>
        <translation>Möchten Sie die Vorlage „%1“ wirklich laden?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the Template called: &quot;%1&quot;?</source>
        <translation>Möchten Sie die Vorlage „%1“ wirklich löschen?</translation>
    </message>
    <message>
        <source>Something wrong with the Template as it could not be loaded</source>
        <translation>Mit der Vorlage stimmt etwas nicht, sie konnte nicht geladen werden</translation>
    </message>
</context>
<context>
    <name>PageButtons</name>
    <message>
        <source>About Quillmoor Client</source>
        <translation>Über den Quillmoor Client</translation>
    </message>
</context>
<context>
    <name>Progress</name>
    <message>
        <source>Connecting to the Quillmoor gateway.</source>
        <translation>Verbindung zum Quillmoor-Gateway wird aufgebaut.</translation>
    </message>
</context>
<context>
    <name>SendingTab</name>
    <message>
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>Schedule messages to be sent at:</source>
        <translation>Nachrichten senden um:</translation>
    </message>
    <message>
        <source>Schedule messages to be sent at</source>
        <translation>Nachrichten senden um</translation>
    </message>
    <message>
        <source>Set Date/Time</source>
        <translation>Zeit festlegen</translation>
    </message>
    <message>
        <source>Sender ID</source>
        <translation>Absender-ID</translation>
    </message>
    <message>
        <source>&amp;Add / Import Contacts</source>
        <translation>Hinzufügen / &amp;Import</translation>
    </message>
    <message>
        <source>&amp;Select Contacts...</source>
        <translation>Kontakte &amp;wählen...</translation>
    </message>
    <message>
        <source>&amp;Get Status</source>
        <translation>&amp;Status holen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
</context>
<context>
    <name>SendingTabParts</name>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>S&amp;end &gt;</source>
        <translation>S&amp;enden &gt;</translation>
    </message>
</context>
<context>
    <name>StatusTabText</name>
    <message>
        <source>Message Type:</source>
        <translation>Nachrichtentyp:</translation>
    </message>
    <message>
        <source>Get &amp;Status</source>
        <translation>&amp;Status abfragen</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Receipt</source>
        <translation>Empfangsnummer</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>Your Session has expired. Please log back in</source>
        <translation>Ihre Sitzung ist abgelaufen. Bitte melden Sie sich erneut an</translation>
    </message>
    <message>
        <source>An error occured while getting the status of the message.<byte value="xd"/>
Error code: %1</source>
        <translation>Beim Abfragen des Status der Nachricht ist ein Fehler aufgetreten.<byte value="xd"/>
Fehlercode: %1</translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>Number, receipt or status</source>
        <translation>Nummer, Empfangsnummer oder Status</translation>
    </message>
    <message>
        <source>Refresh &amp;All</source>
        <translation>&amp;Alle aktualisieren</translation>
    </message>
    <message>
        <source>E&amp;xport to CSV...</source>
        <translation>Als CSV e&amp;xportieren...</translation>
    </message>
    <message>
        <source>Export the listed messages</source>
        <translation>Die aufgeführten Nachrichten exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>%1 status.csv</source>
        <translation>%1 Status.csv</translation>
    </message>
    <message>
        <source>Could not write %1.<byte value="xd"/>
Reason: %2</source>
        <translation>%1 konnte nicht geschrieben werden.<byte value="xd"/>
Grund: %2</translation>
    </message>
    <message>
        <source>Refreshing the status of message %1 of %2.</source>
        <translation>Der Status von Nachricht %1 von %2 wird aktualisiert.</translation>
    </message>
    <message>
        <source>The gateway gave no status for %1 of the listed messages.<byte value="xd"/>
Error code: %2</source>
        <translation>Das Gateway hat für %1 der aufgeführten Nachrichten keinen Status geliefert.<byte value="xd"/>
Fehlercode: %2</translation>
    </message>
    <message>
        <source>Delivery is followed again once you log in: the session has expired.</source>
        <translation>Die Zustellung wird wieder verfolgt, sobald Sie sich anmelden: Die Sitzung ist abgelaufen.</translation>
    </message>
</context>
<context>
    <name>StatusText</name>
    <message>
        <source>Could not locate the status file.</source>
        <translation>Die Statusdatei wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Error Loading XML</source>
        <translation>Fehler beim Laden des XML</translation>
    </message>
    <message>
        <source>Error 0x%1 on line %2, position %3<byte value="xd"/>
Reason: %4</source>
        <translation>Fehler 0x%1 in Zeile %2, Position %3<byte value="xd"/>
Grund: %4</translation>
    </message>
    <message>
        <source>Could not save the status file %1.<byte value="xd"/>
Reason: %2<byte value="xd"/>
<byte value="xd"/>
The file keeps its previous content.</source>
        <translation>Die Statusdatei %1 konnte nicht gespeichert werden.<byte value="xd"/>
Grund: %2<byte value="xd"/>
<byte value="xd"/>
Die Datei behält ihren bisherigen Inhalt.</translation>
    </message>
    <message>
        <source>Could not read the status file %1.<byte value="xd"/>
Reason: %2<byte value="xd"/>
<byte value="xd"/>
The history of sent messages starts empty in this run, and the file is not changed.</source>
        <translation>Die Statusdatei %1 konnte nicht gelesen werden.<byte value="xd"/>
Grund: %2<byte value="xd"/>
<byte value="xd"/>
Der Verlauf der gesendeten Nachrichten beginnt in diesem Lauf leer, und die Datei wird nicht verändert.</translation>
    </message>
    <message>
        <source>The history of sent messages in %1 is damaged and could not be read.<byte value="xd"/>
<byte value="xd"/>
The damaged file has been kept, unchanged, as %2. The history starts empty.</source>
        <translation>Der Verlauf der gesendeten Nachrichten in %1 ist beschädigt und konnte nicht gelesen werden.<byte value="xd"/>
<byte value="xd"/>
Die beschädigte Datei wurde unverändert als %2 aufbewahrt. Der Verlauf beginnt leer.</translation>
    </message>
    <message>
        <source>The history of sent messages in %1 is damaged and could not be read, and the damaged file could not be moved aside.<byte value="xd"/>
Reason: %2<byte value="xd"/>
<byte value="xd"/>
The file is left as it is, so messages sent now are not kept in the history until it is moved away.</source>
        <translation>Der Verlauf der gesendeten Nachrichten in %1 ist beschädigt und konnte nicht gelesen werden, und die beschädigte Datei konnte nicht beiseitegelegt werden.<byte value="xd"/>
Grund: %2<byte value="xd"/>
<byte value="xd"/>
Die Datei bleibt, wie sie ist; jetzt gesendete Nachrichten kommen daher erst in den Verlauf, wenn sie weggeräumt wurde.</translation>
    </message>
    <message>
        <source>The history of sent messages in %1 had been damaged since it was read.<byte value="xd"/>
<byte value="xd"/>
The damaged file has been kept, unchanged, as %2, and the history of this program was saved in its place.</source>
        <translation>Der Verlauf der gesendeten Nachrichten in %1 wurde beschädigt, nachdem er gelesen worden war.<byte value="xd"/>
<byte value="xd"/>
Die beschädigte Datei wurde unverändert als %2 aufbewahrt, und der Verlauf dieses Programms wurde an ihrer Stelle gespeichert.</translation>
    </message>
    <message>
        <source>The history of sent messages keeps only the newest %1 messages, so the %2 oldest were removed from it.</source>
        <translation>Der Verlauf der gesendeten Nachrichten behält nur die neuesten %1 Nachrichten, daher wurden die %2 ältesten daraus entfernt.</translation>
    </message>
    <message>
        <source>The history of sent messages keeps only the newest %1 messages, so the oldest one was removed from it.</source>
        <translation>Der Verlauf der gesendeten Nachrichten behält nur die neuesten %1 Nachrichten, daher wurde die älteste daraus entfernt.</translation>
    </message>
    <message>
        <source>another program keeps it locked</source>
        <translation>ein anderes Programm hält sie gesperrt</translation>
    </message>
    <message>
        <source>Could not successfully obtain history details. Error: %1</source>
        <translation>Die Angaben zum Verlauf konnten nicht abgerufen werden. Fehler: %1</translation>
    </message>
    <message>
        <source>Quillmoor Messaging Client</source>
        <translation>Quillmoor Messaging Client</translation>
    </message>
    <message>
        <source>Delivered to %1</source>
        <translation>Zugestellt an %1</translation>
    </message>
    <message>
        <source>Not delivered to %1: %2</source>
        <translation>Nicht zugestellt an %1: %2</translation>
    </message>
</context>
<context>
    <name>TextEncoding</name>
    <message>
        <source>Detect automatically</source>
        <translation>Automatisch erkennen</translation>
    </message>
    <message>
        <source>Windows-1252 (Western European)</source>
        <translation>Windows-1252 (Westeuropäisch)</translation>
    </message>
</context>
<context>
    <name>UpgradeText</name>
    <message>
        <source>Product software version mismatch. You MUST upgrade your software!</source>
        <translation>Die Version der Software passt nicht. Sie MÜSSEN Ihre Software aktualisieren!</translation>
    </message>
    <message>
        <source>The version of the client software you are using is out of date.<byte value="xd"/>
Press the Download button to download the latest version  of the program. Get the latest fixes and new features...</source>
        <translation>Die Version der Client-Software, die Sie benutzen, ist veraltet.<byte value="xd"/>
Klicken Sie auf Herunterladen, um die neueste Version des Programms herunterzuladen. Holen Sie sich die neuesten Korrekturen und Funktionen...</translation>
    </message>
</context>
<context>
    <name>WorkbookReader</name>
    <message>
        <source>.xls file does not exist or is not accessible for reading</source>
        <translation>Die .xls-Datei gibt es nicht oder sie kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>some kind of memory allocation failure</source>
        <translation>Speicher konnte nicht angefordert werden</translation>
    </message>
    <message>
        <source>the .xls file does not contain a valid CFBF header</source>
        <translation>Die .xls-Datei hat keinen gültigen CFBF-Kopf</translation>
    </message>
    <message>
        <source>Read error. Usually indicates a corrupt or invalid .xls file</source>
        <translation>Lesefehler. Meist ist die .xls-Datei beschädigt oder ungültig</translation>
    </message>
    <message>
        <source>Seek error. Usually indicates a corrupt or invalid .xls file</source>
        <translation>Positionierfehler. Meist ist die .xls-Datei beschädigt oder ungültig</translation>
    </message>
    <message>
        <source>The file contains an invalid File Allocation Table record</source>
        <translation>Die Datei enthält einen ungültigen Eintrag der File Allocation Table</translation>
    </message>
    <message>
        <source>The file contains an invalid BIFF format entry</source>
        <translation>Die Datei enthält einen ungültigen Eintrag im BIFF-Format</translation>
    </message>
    <message>
        <source>The file contains an invalid Single String Table</source>
        <translation>Die Datei enthält eine ungültige Single String Table</translation>
    </message>
    <message>
        <source>The requested Single String Table entry is not available</source>
        <translation>Der verlangte Eintrag der Single String Table ist nicht vorhanden</translation>
    </message>
    <message>
        <source>BIFF does not contain a valid workbook</source>
        <translation>BIFF enthält keine gültige Arbeitsmappe</translation>
    </message>
    <message>
        <source>The requested worksheet is not available in the workbook</source>
        <translation>Das verlangte Arbeitsblatt ist in der Arbeitsmappe nicht vorhanden</translation>
    </message>
    <message>
        <source>Charset conversion detected an illegal character (not within the declared charset)</source>
        <translation>Bei der Zeichensatzumwandlung wurde ein unzulässiges Zeichen gefunden (nicht im angegebenen Zeichensatz)</translation>
    </message>
    <message>
        <source>The requested charset conversion is not available.</source>
        <translation>Die verlangte Zeichensatzumwandlung ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>The requested cell is outside the valid range for the sheet</source>
        <translation>Die verlangte Zelle liegt außerhalb des gültigen Bereichs des Blatts</translation>
    </message>
    <message>
        <source>Conversion of the RK value failed. Possibly a corrupt file or a bug in FreeXL.</source>
        <translation>Die Umwandlung des RK-Werts ist fehlgeschlagen. Vielleicht ist die Datei beschädigt oder FreeXL hat einen Fehler.</translation>
    </message>
    <message>
        <source>The MiniFAT stream is invalid. Possibly a corrupt file.</source>
        <translation>Der MiniFAT-Strom ist ungültig. Vielleicht ist die Datei beschädigt.</translation>
    </message>
    <message>
        <source>The MiniFAT stream contains an invalid entry. Possibly a corrupt file.</source>
        <translation>Der MiniFAT-Strom enthält einen ungültigen Eintrag. Vielleicht ist die Datei beschädigt.</translation>
    </message>
    <message>
        <source>FreeXL error %1</source>
        <translation>FreeXL-Fehler %1</translation>
    </message>
</context>
<context>
    <name>qm::KeyringVault</name>
    <message>
        <source>No keyring service is available.</source>
        <translation>Es ist kein Schlüsselbunddienst verfügbar.</translation>
    </message>
</context>
<context>
    <name>qm::ProgramOptions</name>
    <message>
        <source>unexpected argument: %1</source>
        <translation>unerwartetes Argument: %1</translation>
    </message>
    <message>
        <source>--site takes HOST or HOST:PORT</source>
        <translation>--site nimmt HOST oder HOST:PORT</translation>
    </message>
    <message>
        <source>Usage: quillmoor [OPTION]...
The Quillmoor Messaging Client: sends SMS, MMS, WAP and fax messages through
the Quillmoor gateway to the contacts of the address book.

Options:
  --site HOST[:PORT]  where the gateway&apos;s locator is fetched and the web links
                      point (default: $QUILLMOOR_SITE, else www.quillmoor.com)
  -h, --help          this text
  --version           the program&apos;s version and the gateway protocol it speaks

Qt&apos;s own options, such as -platform and -style, work as in every Qt program.
</source>
        <translation>Aufruf: quillmoor [OPTION]...
Der Quillmoor Messaging Client: sendet SMS, MMS, WAP- und Faxnachrichten über
das Quillmoor-Gateway an die Kontakte des Adressbuchs.

Optionen:
  --site HOST[:PORT]  woher der Locator des Gateways geholt wird und wohin die
                      Web-Links zeigen (Vorgabe: $QUILLMOOR_SITE, sonst
                      www.quillmoor.com)
  -h, --help          dieser Text
  --version           die Version des Programms und das Gateway-Protokoll,
                      das es spricht

Qts eigene Optionen wie -platform und -style wirken wie in jedem Qt-Programm.
</translation>
    </message>
    <message>
        <source>Gateway protocol version %1</source>
        <translation>Gateway-Protokoll Version %1</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>„%1 --help“ gibt weitere Hinweise.</translation>
    </message>
</context>
<context>
    <name>quillmoor-cli</name>
    <message>
        <source>There is no contacts folder %1.</source>
        <translation>Es gibt keinen Kontaktordner %1.</translation>
    </message>
    <message>
        <source>No user name: set QUILLMOOR_USER, or log in once with the desktop program so that it remembers the name.</source>
        <translation>Kein Benutzername: Setzen Sie QUILLMOOR_USER, oder melden Sie sich einmal mit dem Desktop-Programm an, damit es sich den Namen merkt.</translation>
    </message>
    <message>
        <source>No password: set QUILLMOOR_PASSWORD, let the desktop program remember it in the keyring, or run on a terminal to be asked for it.</source>
        <translation>Kein Passwort: Setzen Sie QUILLMOOR_PASSWORD, lassen Sie das Desktop-Programm es im Schlüsselbund merken, oder starten Sie in einem Terminal, um danach gefragt zu werden.</translation>
    </message>
    <message>
        <source>The gateway accepted the login but started no session.</source>
        <translation>Das Gateway hat die Anmeldung angenommen, aber keine Sitzung begonnen.</translation>
    </message>
    <message>
        <source>Stopped by signal %1 before sending; nothing was sent.</source>
        <translation>Vor dem Senden durch Signal %1 beendet; nichts wurde gesendet.</translation>
    </message>
    <message>
        <source>The web site asks for proxy credentials: set QUILLMOOR_PROXY_USER and QUILLMOOR_PROXY_PASSWORD, or run on a terminal to be asked for them.</source>
        <translation>Die Website verlangt Zugangsdaten für den Proxy: Setzen Sie QUILLMOOR_PROXY_USER und QUILLMOOR_PROXY_PASSWORD, oder starten Sie in einem Terminal, um danach gefragt zu werden.</translation>
    </message>
    <message>
        <source>The message is longer than 760 counted characters (each of [ \ ] ^ { | } ~ and the euro sign counts twice); nothing was sent.</source>
        <translation>Die Nachricht ist länger als 760 gezählte Zeichen (jedes von [ \ ] ^ { | } ~ und das Eurozeichen zählen doppelt); nichts wurde gesendet.</translation>
    </message>
    <message>
        <source>No group named &quot;%1&quot;.</source>
        <translation>Es gibt keine Gruppe namens „%1“.</translation>
    </message>
    <message>
        <source>No contact named &quot;%1&quot;.</source>
        <translation>Es gibt keinen Kontakt namens „%1“.</translation>
    </message>
    <message>
        <source>The contact &quot;%1&quot; does not take %2.</source>
        <translation>Der Kontakt „%1“ nimmt keine %2 an.</translation>
    </message>
    <message>
        <source>Left out of group &quot;%1&quot;, they do not take %2: %3</source>
        <translation>Aus der Gruppe „%1“ ausgelassen, da sie keine %2 annehmen: %3</translation>
    </message>
    <message>
        <source>The sender note is longer than %1 characters; nothing was sent.</source>
        <translation>Die Absendernotiz ist länger als %1 Zeichen; nichts wurde gesendet.</translation>
    </message>
    <message>
        <source>Replaced: </source>
        <translation>Ersetzt: </translation>
    </message>
    <message>
        <source>Password for %1: </source>
        <translation>Passwort für %1: </translation>
    </message>
    <message>
        <source>--at takes a local time &quot;YYYY/MM/DD HH:MM:SS&quot;</source>
        <translation>--at nimmt eine Ortszeit „YYYY/MM/DD HH:MM:SS“</translation>
    </message>
    <message>
        <source>--sender-id takes &quot;+&quot; and 1 to 30 digits</source>
        <translation>--sender-id nimmt „+“ und 1 bis 30 Ziffern</translation>
    </message>
    <message>
        <source>--to takes numbers in international form (&quot;+&quot; and digits): %1</source>
        <translation>--to nimmt Nummern in internationaler Form („+“ und Ziffern): %1</translation>
    </message>
    <message>
        <source>--to needs at least one number</source>
        <translation>--to braucht mindestens eine Nummer</translation>
    </message>
    <message>
        <source>unknown option: %1</source>
        <translation>unbekannte Option: %1</translation>
    </message>
    <message>
        <source>%1 needs a value, and TEXT must follow</source>
        <translation>%1 braucht einen Wert, und TEXT muss folgen</translation>
    </message>
    <message>
        <source>send-sms needs the TEXT of the message last</source>
        <translation>send-sms braucht den TEXT der Nachricht zuletzt</translation>
    </message>
    <message>
        <source>send-sms needs --to, --group or --contact</source>
        <translation>send-sms braucht --to, --group oder --contact</translation>
    </message>
    <message>
        <source>--since needs a DATE</source>
        <translation>--since braucht ein DATUM</translation>
    </message>
    <message>
        <source>--since takes a date &quot;YYYY-MM-DD&quot; or &quot;YYYY-MM-DD HH:MM:SS&quot;</source>
        <translation>--since nimmt ein Datum „YYYY-MM-DD“ oder „YYYY-MM-DD HH:MM:SS“</translation>
    </message>
    <message>
        <source>status --all takes no %1</source>
        <translation>status --all nimmt kein %1</translation>
    </message>
    <message>
        <source>%1 takes one FILE</source>
        <translation>%1 nimmt genau eine DATEI</translation>
    </message>
    <message>
        <source>%1 never sends a sender ID</source>
        <translation>%1 sendet nie eine Absenderkennung</translation>
    </message>
    <message>
        <source>%1 needs --to, --group or --contact</source>
        <translation>%1 braucht --to, --group oder --contact</translation>
    </message>
    <message>
        <source>Proxy user name: </source>
        <translation>Proxy-Benutzername: </translation>
    </message>
    <message>
        <source>Proxy password: </source>
        <translation>Proxy-Passwort: </translation>
    </message>
    <message>
        <source>unexpected argument: %1</source>
        <translation>unerwartetes Argument: %1</translation>
    </message>
    <message>
        <source>status takes one RECEIPT, or --all</source>
        <translation>status nimmt eine EMPFANGSNUMMER oder --all</translation>
    </message>
    <message>
        <source>The file has no column &quot;%1&quot;.</source>
        <translation>Die Datei hat keine Spalte „%1“.</translation>
    </message>
    <message>
        <source>No name column was found; give one with --name-column.</source>
        <translation>Es wurde keine Namensspalte gefunden; geben Sie eine mit --name-column an.</translation>
    </message>
    <message>
        <source>No phone column was found; give one with --phone-column.</source>
        <translation>Es wurde keine Telefonspalte gefunden; geben Sie eine mit --phone-column an.</translation>
    </message>
    <message>
        <source>--separator needs a separator</source>
        <translation>--separator braucht ein Trennzeichen</translation>
    </message>
    <message>
        <source>--encoding takes auto, utf-8, utf-16, windows-1252 or iso-8859-15</source>
        <translation>--encoding nimmt auto, utf-8, utf-16, windows-1252 oder iso-8859-15</translation>
    </message>
    <message>
        <source>--extra takes N=HEADING with N from 1 to 6</source>
        <translation>--extra nimmt N=ÜBERSCHRIFT mit N von 1 bis 6</translation>
    </message>
    <message>
        <source>contacts import needs a FILE, or --undo</source>
        <translation>contacts import braucht eine DATEI oder --undo</translation>
    </message>
    <message>
        <source>a command is missing</source>
        <translation>ein Befehl fehlt</translation>
    </message>
    <message>
        <source>unknown command: %1 %2</source>
        <translation>unbekannter Befehl: %1 %2</translation>
    </message>
    <message>
        <source>--sms takes Y or N</source>
        <translation>--sms nimmt Y oder N</translation>
    </message>
    <message>
        <source>--media takes Y or N</source>
        <translation>--media nimmt Y oder N</translation>
    </message>
    <message>
        <source>--extra takes N=VALUE with N from 1 to 6</source>
        <translation>--extra nimmt N=WERT mit N von 1 bis 6</translation>
    </message>
    <message>
        <source>contacts add needs a NAME</source>
        <translation>contacts add braucht einen NAMEN</translation>
    </message>
    <message>
        <source>The group name &quot;%1&quot; cannot be used.</source>
        <translation>Der Gruppenname „%1“ kann nicht verwendet werden.</translation>
    </message>
    <message>
        <source>contacts edit needs a NAME</source>
        <translation>contacts edit braucht einen NAMEN</translation>
    </message>
    <message>
        <source>contacts edit needs a field to change</source>
        <translation>contacts edit braucht ein Feld, das sich ändern soll</translation>
    </message>
    <message>
        <source>Nothing was repaired: the backup failed. Error=</source>
        <translation>Nichts wurde repariert: Die Sicherung ist fehlgeschlagen. Fehler=</translation>
    </message>
    <message>
        <source>The repair stopped. Error=</source>
        <translation>Die Reparatur wurde abgebrochen. Fehler=</translation>
    </message>
    <message>
        <source>contacts delete takes one NAME</source>
        <translation>contacts delete nimmt genau einen NAMEN</translation>
    </message>
    <message>
        <source>groups delete takes one NAME</source>
        <translation>groups delete nimmt genau einen NAMEN</translation>
    </message>
    <message>
        <source>--quiet and --verbose cannot be given together</source>
        <translation>--quiet und --verbose gehen nicht zusammen</translation>
    </message>
    <message>
        <source>--site takes HOST or HOST:PORT</source>
        <translation>--site nimmt HOST oder HOST:PORT</translation>
    </message>
    <message>
        <source>the contacts folder is empty</source>
        <translation>der Kontaktordner ist leer</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>%1 needs a FILE</source>
        <translation>%1 braucht eine DATEI</translation>
    </message>
    <message>
        <source>%1 takes Y or N</source>
        <translation>%1 nimmt Y oder N</translation>
    </message>
</context>
</TS>
