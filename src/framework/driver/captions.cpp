#include "framework/driver/captions.h"

#include <iterator>

#include "foundation/errors/messages.h"

namespace ov {
namespace {

struct CaptionSource {
    Caption caption;
    MessageId message;
    const char16_t* fallback;
};

constexpr CaptionSource kSources[] = {
    {Caption::QueryText, MessageId::CaptionQueryText, u"Texte de la requête :"},
    {Caption::ParameterCount, MessageId::CaptionParameterCount, u"Nombre de paramètres :"},
    {Caption::Parameter, MessageId::CaptionParameter, u"Paramètre :"},
    {Caption::ScriptType, MessageId::CaptionScriptType, u"Type K-Script"},
    {Caption::AdoType, MessageId::CaptionAdoType, u"Type ADO"},
    {Caption::Value, MessageId::CaptionValue, u"Valeur"},
    {Caption::ConversionFailed, MessageId::CaptionValueNotText,
     u"Echec de la conversion de la valeur en texte."},
    {Caption::BindInformation, MessageId::CaptionParameterBinding, u"Informations de bind des paramètres :"},
    {Caption::ConnectionParameters, MessageId::CaptionConnectionParameters, u"Connexion parameters : "},
    {Caption::DataSource, MessageId::CaptionDataSource, u"DataSource : "},
    {Caption::NativeLibrary, MessageId::CaptionNativeLibrary, u"Native Library : "},
    {Caption::Provider, MessageId::CaptionProvider, u"Provider : "},
    {Caption::User, MessageId::CaptionUser, u"Utilisateur : "},
    {Caption::Database, MessageId::CaptionDatabase, u"Database : "},
    {Caption::ConnectionTimeout, MessageId::CaptionConnectionTimeout, u"Connexion Timeout : "},
    {Caption::CommandTimeout, MessageId::CaptionCommandTimeout, u"Command Timeout : "},
    {Caption::LockTimeout, MessageId::CaptionLockTimeout, u"Lock Timeout : "},
    {Caption::CursorPosition, MessageId::CaptionCursorLocation, u"Cursor Position : "},
    {Caption::Unicode, MessageId::CaptionUnicode, u"Unicode actived : "},
    {Caption::LockTag, MessageId::CaptionLockTag, u"Lock Tag : "},
    {Caption::LockMode, MessageId::CaptionLockMode, u"Lock mode : "},
    {Caption::DateFormat, MessageId::CaptionDateFormat, u"QF5 compatible Date Format : "},
    {Caption::Charset, MessageId::CaptionCharset, u"Charset : "},
    {Caption::HostCodePage, MessageId::CaptionHostCodePage, u"KS Page Code : "},
    {Caption::ConnectionCodePage, MessageId::CaptionConnectionCodePage, u"Connexion Page Code: "},
};

}  // namespace

const CWideString& CCaptions::Get(Caption caption) {
    static_assert(std::size(kSources) == std::tuple_size_v<decltype(m_texts)>);
    if (m_texts.front().bIsEmpty()) {
        for (const CaptionSource& source : kSources) {
            CWideString& text = m_texts[static_cast<size_t>(source.caption)];
            if (!bLoadMessageText(source.message, text) || text.bIsEmpty())
                text = source.fallback;
            text += u' ';
        }
    }
    return m_texts[static_cast<size_t>(caption)];
}

}  // namespace ov
